# The newest release's version and date, from the newest entry of the Debian
# change log. A release is made by adding an entry there, and the package
# build takes the package's version and its file times from the same entry.
# Sets VASTRELO_VERSION ("0.75") and VASTRELO_RELEASE_DATE ("2026-12-13").
function(read_newest_release changelog)
    file(STRINGS ${changelog} heading LIMIT_COUNT 1 REGEX "^vastrelo \\(")
    file(STRINGS ${changelog} signature LIMIT_COUNT 1 REGEX "^ -- ")

    if(NOT heading MATCHES "^vastrelo \\(([0-9]+(\\.[0-9]+)*)")
        message(FATAL_ERROR "${changelog}: the newest entry has no version of the form 1.2: ${heading}")
    endif()
    set(VASTRELO_VERSION ${CMAKE_MATCH_1} PARENT_SCOPE)

    if(NOT signature MATCHES ">  [A-Z][a-z][a-z], 0?([1-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "${changelog}: the newest entry's signature has no date: ${signature}")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month EQUAL -1)
        message(FATAL_ERROR "${changelog}: the newest entry's signature has no month: ${signature}")
    endif()
    math(EXPR month "${month} + 1")
    if(month LESS 10)
        set(month 0${month})
    endif()
    if(day LESS 10)
        set(day 0${day})
    endif()
    set(VASTRELO_RELEASE_DATE ${year}-${month}-${day} PARENT_SCOPE)

    # A new entry configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
endfunction()

read_newest_release(${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
