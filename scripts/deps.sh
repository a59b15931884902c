# Sourced by the scripts, with what they are about to do:
#   source scripts/deps.sh run|test|package|bench ...
# installs the Debian packages that needs, only those missing. What the
# build and the program need is read from debian/control, the list the
# package build checks too; the scripts' own tools are listed here.
# Everything it says goes to standard error.

# The packages one field of debian/control names, one a line, without
# versions or alternatives. With "tests" only those marked <!nocheck>, with
# "build" only the others.
control_packages() {
  local field=$1 which=$2 relation name kind
  awk -v field="$field" '
    /^#/ { next }
    /^[^ \t]/ { inside = (index($0, field ":") == 1); if (inside) print substr($0, length(field) + 2); next }
    inside { print }
  ' debian/control | tr ',' '\n' | while read -r relation; do
    name=${relation%%[ (<|\[]*}
    case $name in "" | '${'* | debhelper-compat) continue ;; esac
    case $relation in *'<!nocheck>'*) kind=tests ;; *) kind=build ;; esac
    if [ "$kind" = "$which" ]; then echo "$name"; fi
  done
}

mapfile -t deps_build < <(control_packages Build-Depends build)
mapfile -t deps_tests < <(control_packages Build-Depends tests)
mapfile -t deps_runtime < <(control_packages Depends build)
deps_compiler=(g++ make) # build-essential brings them to a package build

packages=()
for purpose in "$@"; do
  case $purpose in
    run)
      packages+=("${deps_build[@]}" "${deps_compiler[@]}" "${deps_runtime[@]}")
      packages+=(xvfb xauth)                           # a display for machines without one
      ;;
    test)
      packages+=("${deps_build[@]}" "${deps_compiler[@]}" "${deps_runtime[@]}" "${deps_tests[@]}")
      packages+=(
        python3-pil                                    # the picture generator and its checks
        desktop-file-utils appstream man-db mandoc     # checks of the desktop entry, metadata, manual pages
        imagemagick                                    # the run script's test grabs the window
        qt6-wayland sway                               # tests run the program on a Wayland compositor of their own
      )
      ;;
    package)
      packages+=("${deps_build[@]}" build-essential debhelper dpkg-dev lintian)
      # The tests run during the package build unless DEB_BUILD_OPTIONS has nocheck.
      [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] || packages+=("${deps_tests[@]}")
      ;;
    clean-room)
      packages+=(debootstrap xvfb xauth xdotool imagemagick) # a fresh system, and a screen for its window
      ;;
    bench)
      packages+=("${deps_build[@]}" "${deps_compiler[@]}" "${deps_runtime[@]}")
      packages+=(libbenchmark-dev valgrind xvfb xauth)
      ;;
    *)
      echo "scripts/deps.sh: nothing known about '$purpose'" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    cat >&2 <<END
These Debian packages are missing: ${missing[*]}
Install them as root (for example after su -), then run this again:
  apt-get update && apt-get install --no-install-recommends ${missing[*]}
END
    exit 1
  fi
  [ ${#sudo[@]} -eq 0 ] || sudo -v # asks for the password here, not inside the log
  # apt's own words go to a log; the terminal gets one line, and the end of
  # the log if something fails.
  mkdir -p build
  log=$PWD/build/apt.log
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]} (apt's output: $log)" >&2
  if ! { "${sudo[@]}" apt-get update && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
         apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    echo "Installing the packages failed; all of apt's output is in $log" >&2
    exit 1
  fi
fi
