# Sourced by the scripts, with what they are about to do:
#   source scripts/deps.sh run|test|package|bench|clean-room ...
# installs the Debian packages that needs, when any is missing. apt reads
# what the build and the program need from debian/control itself, the list
# the package build checks too: the build dependencies with
# `apt-get build-dep ./` (with the nocheck profile where the tests are not
# built), and the program's own Depends with `apt-get satisfy`. The
# scripts' own tools are listed here. Everything it says goes to standard
# error.

build_profile=none # the build dependencies: none, "nocheck" (without the tests' own) or all
program=false      # the Depends of the program's package, which ./scripts/run starts
tools=()
needs_build() { # needs_build nocheck|all: the wider of what is asked and what was
  [ "$build_profile" = all ] || build_profile=$1
}
for purpose in "$@"; do
  case $purpose in
    run)
      needs_build nocheck
      program=true
      ;;
    test)
      needs_build all
      program=true
      tools+=(
        python3-pil                                # the picture generator and its checks
        desktop-file-utils appstream man-db mandoc # checks of the desktop entry, metadata, manual pages
        imagemagick                                # the run script's test grabs the window
      )
      ;;
    package)
      # The tests run during the package build unless DEB_BUILD_OPTIONS has nocheck.
      if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then needs_build nocheck; else needs_build all; fi
      tools+=(git lintian) # the package is made from the commit, then checked
      ;;
    clean-room)
      tools+=(debootstrap xvfb xauth xdotool imagemagick) # a fresh system, and a screen for its window
      ;;
    bench)
      needs_build nocheck
      program=true
      tools+=(libbenchmark-dev valgrind xvfb xauth)
      ;;
    *)
      echo "scripts/deps.sh: nothing known about '$purpose'" >&2
      exit 2
      ;;
  esac
done

build_dep=(build-dep --no-install-recommends)
[ "$build_profile" = nocheck ] && build_dep+=(-P nocheck)
build_dep+=(./)

# The program package's Depends as apt reads a relation, without the
# substitutions the package build fills in; dpkg's own reader, which the
# build dependencies bring (build-essential brings dpkg-dev), reads the file.
program_depends() {
  perl -MDpkg::Control::Info -e '
    my $package = Dpkg::Control::Info->new("debian/control")->get_pkg_by_idx(1);
    print join(", ", grep { $_ ne "" && !/^\$\{/ } map { s/^\s+|\s+$//gr } split(/,/, $package->{Depends})), "\n";
  ' 2>/dev/null
}

# What apt would install, as it says in a simulation, which needs no root.
would_install() {
  local said
  said=$(apt-get -s -o Debug::NoLocking=1 "$@" 2>/dev/null) || { echo "?"; return; }
  sed -n 's/^Inst \([^ ]*\).*/\1/p' <<<"$said"
}

missing=()
if [ "$build_profile" != none ]; then
  mapfile -t -O ${#missing[@]} missing < <(would_install "${build_dep[@]}")
fi
if $program; then
  if depends=$(program_depends) && [ -n "$depends" ]; then
    mapfile -t -O ${#missing[@]} missing < <(would_install satisfy "$depends")
  else
    missing+=("?") # read once the build dependencies are in
  fi
fi
missing_tools=()
for p in "${tools[@]}"; do
  [[ " ${missing_tools[*]} " == *" $p "* ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing_tools+=("$p")
done
missing+=("${missing_tools[@]}")

if ((${#missing[@]})); then
  # What is asked of apt, in the words a person would type.
  asks=("apt-get update")
  [ "$build_profile" = none ] || asks+=("apt-get ${build_dep[*]}")
  if $program; then
    depends=$(program_depends) || depends="the Depends of debian/control, once the above has installed dpkg-dev"
    asks+=("apt-get satisfy --no-install-recommends '$depends'")
  fi
  ((${#missing_tools[@]})) && asks+=("apt-get install --no-install-recommends ${missing_tools[*]}")
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    {
      echo "Some Debian packages are missing. Install them as root (for example after su -),"
      echo "in this folder, then run this again:"
      printf '  %s\n' "${asks[@]}"
    } >&2
    exit 1
  fi
  [ ${#sudo[@]} -eq 0 ] || sudo -v # asks for the password here, not inside the log
  # apt's own words go to a log; the terminal gets one line, and the end of
  # the log if something fails.
  mkdir -p build
  log=$PWD/build/apt.log
  count=$(printf '%s\n' "${missing[@]}" | grep -vx '?' | sort -u | wc -l)
  if [[ " ${missing[*]} " == *" ? "* ]]; then what="the Debian packages"
  elif ((count == 1)); then what="1 Debian package"
  else what="$count Debian packages"; fi
  echo "Installing $what that the build, the program and this script need (apt's output: $log)" >&2
  apt_get() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y "$@"; }
  if ! {
    apt_get update &&
      { [ "$build_profile" = none ] || apt_get "${build_dep[@]}"; } &&
      { ! $program || { depends=$(program_depends) && apt_get satisfy --no-install-recommends "$depends"; }; } &&
      { ((${#missing_tools[@]} == 0)) || apt_get install --no-install-recommends "${missing_tools[@]}"; }
  } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "Installing the packages failed; all of apt's output is in $log" >&2
    exit 1
  fi
fi
