# Sourced by the run and test scripts: installs what the build and the program
# need from Debian's packages, and only what is missing.
packages=(
  cmake g++ make
  qt6-base-dev qt6-translations-l10n   # widgets, JPEG/ICO plugins, Spanish toolkit texts
  qt6-base-private-dev                 # the accessibility test tells Qt a screen reader listens
  fonts-comfortaa fonts-liberation     # stand-ins for the two fonts the windows name
  libjpeg62-turbo-dev                  # photographs decoded only as far as their boxes need
  libbenchmark-dev
  libxcb1-dev                          # the error report asks the X connection whether it broke
  xvfb xauth                           # a display for machines without one
  python3-pil                          # the picture generator and its checks
  desktop-file-utils appstream man-db  # checks of the desktop entry, metadata, manual page
  dpkg-dev file lintian                # the Debian package and its check
  xdotool imagemagick                  # tests find, click through and grab the program's windows
  at-spi2-core dbus-daemon             # the screen reader test: accessibility bus in a session bus of its own
  gir1.2-atspi-2.0 python3-gi          # and the client that asks the running program what a screen reader asks
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Instalando: ${missing[*]}"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
