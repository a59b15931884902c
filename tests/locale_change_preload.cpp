// Loaded into the program (LD_PRELOAD) to make one order of events certain.
// Fontconfig reads a number such as "1.2" in two steps: it asks the locale
// for its decimal point, then converts. The application object sets the
// user's locale as it starts, while the fonts' set-up is read on a thread
// of its own. Here the first number with a point that the set-up reads
// waits for the locale to be set, and setting it waits for that number, so
// that the change falls between the two steps at every start. Read on a
// locale that does not change, the number comes out whole; read on the
// process's, it is lost, and fontconfig says so on standard error.
//
// Each start at which the order was made certain adds a line to the file
// that VASTRELO_LOCALE_CHANGE_LOG names, so that the test knows it was.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <locale.h>
#include <pthread.h>

namespace {

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
bool numberWaiting = false; // the set-up's first number with a point
bool fontsRead = false;     // the set-up has ended without one
bool localeSet = false;
thread_local bool readingFonts = false;

template <class Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// With the lock held: waits until `condition` holds, as long as a working
// start could take on a loaded machine; false if it never came.
template <class Condition>
bool waitFor(Condition condition)
{
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += 60;
    while (!condition())
        if (pthread_cond_timedwait(&changed, &lock, &deadline) == ETIMEDOUT)
            return condition();
    return true;
}

void noteOrderMadeCertain()
{
    if (const char* log = std::getenv("VASTRELO_LOCALE_CHANGE_LOG"))
        if (FILE* file = std::fopen(log, "a")) {
            std::fputs("number read across the change\n", file);
            std::fclose(file);
        }
}

} // namespace

extern "C" {

int FcInit()
{
    static const auto real = next<int (*)()>("FcInit");
    readingFonts = true;
    const int result = real();
    readingFonts = false;
    pthread_mutex_lock(&lock);
    fontsRead = true;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
    return result;
}

double strtod(const char* text, char** end)
{
    static const auto real = next<double (*)(const char*, char**)>("strtod");
    if (readingFonts && std::strchr(text, '.')) {
        pthread_mutex_lock(&lock);
        if (!localeSet && !numberWaiting) {
            numberWaiting = true;
            pthread_cond_broadcast(&changed);
            if (waitFor([] { return localeSet; }))
                noteOrderMadeCertain();
            else
                std::fputs("locale_change_preload: the locale was not set while the fonts were read\n", stderr);
        }
        pthread_mutex_unlock(&lock);
    }
    return real(text, end);
}

char* setlocale(int category, const char* locale)
{
    static const auto real = next<char* (*)(int, const char*)>("setlocale");
    if (category != LC_ALL || !locale)
        return real(category, locale);
    pthread_mutex_lock(&lock);
    if (!localeSet && !waitFor([] { return numberWaiting || fontsRead; }))
        std::fputs("locale_change_preload: the fonts were not being read when the locale was set\n", stderr);
    char* result = real(category, locale);
    localeSet = true;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
    return result;
}

} // extern "C"
