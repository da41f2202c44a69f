#!/usr/bin/env bash
# Checks of the installed tree and the Debian package.
# Usage: check_packaging.sh STEP BUILD_DIR PACKAGING_SOURCE_DIR
#   install_tree    a DESTDIR install holds exactly the expected files, and
#                   the installed quorvel-cli runs
#   metadata        desktop-file-validate and appstreamcli accept the
#                   installed desktop entry and metainfo, and they agree on
#                   the id, the program and the icon
#   man_pages       each man page renders without a groff warning and names
#                   every option that --help lists, of each command
#   debian_package  cpack builds quorvel_<version>_<arch>.deb with the files,
#                   fields and computed dependencies it needs, whose unpacked
#                   programs run
# Exit status 77 marks a step skipped because a tool it needs is missing.
set -euo pipefail

step=$1
build=$2
source_dir=$3
id=org.quorvel.Quorvel

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)"
            exit 77
        fi
    done
}

# The paths a package installs under its prefix, in sorted order.
expected_files() {
    sort <<EOF
bin/quorvel
bin/quorvel-cli
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/quorvel-cli.1
share/man/man1/quorvel.1
share/metainfo/$id.metainfo.xml
EOF
}

# Installs into $work/root with the prefix /usr; sets $root to $work/root/usr.
install_tree() {
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
    root=$work/root/usr
}

check_install_tree() {
    install_tree
    # Everything in the tree, files and links, relative to the prefix.
    (cd "$work/root" && find . ! -type d | sed 's|^\./||' | sort) >"$work/found"
    expected_files | sed 's|^|usr/|' >"$work/expected"
    if ! diff -u "$work/expected" "$work/found"; then
        fail "the installed files differ from the expected list (- expected, + found)"
    fi
    local program
    for program in quorvel quorvel-cli; do
        [[ -x $root/bin/$program ]] || fail "bin/$program is not executable"
    done
    # The installed program runs on its own, away from the build folder.
    local version
    version=$("$root/bin/quorvel-cli" --version) || fail "installed quorvel-cli --version failed"
    [[ $version == "quorvel-cli "* ]] || fail "unexpected --version output: $version"
    echo "installed: $(tr '\n' ' ' <"$work/found")"
}

check_metadata() {
    need desktop-file-validate appstreamcli
    install_tree
    local desktop=$root/share/applications/$id.desktop
    local metainfo=$root/share/metainfo/$id.metainfo.xml

    # Hints and warnings count as failures too: the entry should be clean.
    local out
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [[ -z $out ]] || fail "desktop-file-validate: $out"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate rejected $metainfo"

    # The desktop entry starts the installed program and names the installed icon.
    local exec icon
    exec=$(sed -n 's/^Exec=//p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [[ -x $root/bin/${exec%% *} ]] || fail "Exec=$exec is not an installed program"
    [[ -f $root/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "Icon=$icon has no installed icon"
    local mime
    for mime in text/plain application/rtf text/rtf; do
        grep -q "^MimeType=.*\b$mime;" "$desktop" || fail "MimeType lacks $mime"
    done

    # The metainfo's id and launchable are the desktop entry's, and it
    # provides both programs.
    grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "metainfo launchable is not $id.desktop"
    local program
    for program in quorvel quorvel-cli; do
        grep -q "<binary>$program</binary>" "$metainfo" || fail "metainfo does not provide $program"
    done
    # The release in the metainfo is the project's version.
    local version
    version=$("$root/bin/quorvel-cli" --version | awk '{print $2}')
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "metainfo has no release $version"
}

check_man_pages() {
    need groff
    install_tree
    local page
    for page in quorvel quorvel-cli; do
        local file=$root/share/man/man1/$page.1
        LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$file" 2>"$work/warnings" ||
            fail "groff failed on $page.1"
        [[ ! -s $work/warnings ]] || { cat "$work/warnings" >&2; fail "groff warns on $page.1"; }
        LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou "$file" >"$work/$page.txt" 2>/dev/null
        grep -qE "^ *$page +- " "$work/$page.txt" || fail "$page.1 has no NAME line for $page"
    done

    # Every option the installed tool's help lists, for each command and
    # before any, and every --format value, is in the rendered quorvel-cli page.
    local command
    "$root/bin/quorvel-cli" --help >"$work/help"
    for command in analyse growth indices; do
        "$root/bin/quorvel-cli" "$command" --help >>"$work/help" ||
            fail "quorvel-cli $command --help failed"
    done
    local options
    options=$(grep -oE '^  (--[a-z-]+|-o|-h, --help)\b' "$work/help" | tr -d ' ' | tr ',' '\n' |
        sort -u)
    [[ $options == *--points* && $options == *--version* ]] ||
        fail "could not read the options from --help"
    local option
    for option in $options; do
        grep -qe "$option\b" "$work/quorvel-cli.txt" || fail "quorvel-cli.1 does not mention $option"
    done
    local formats format
    formats=$(grep -m1 -oE -- '--format [a-z|]+' "$work/help" | cut -d' ' -f2 | tr '|' ' ')
    [[ -n $formats ]] || fail "could not read the formats from --help"
    for format in $formats; do
        grep -qw "$format" "$work/quorvel-cli.txt" || fail "quorvel-cli.1 does not mention the format $format"
    done
    grep -qw indices "$work/quorvel-cli.txt" || fail "quorvel-cli.1 does not mention indices"
}

check_debian_package() {
    need cpack dpkg-deb dpkg-shlibdeps file
    local version arch
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    [[ -n $version ]] || fail "no CPACK_PACKAGE_VERSION in $build/CPackConfig.cmake"
    arch=$(dpkg --print-architecture)
    (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    local deb=$work/out/quorvel_${version}_${arch}.deb
    [[ -f $deb ]] || { ls "$work/out" >&2; fail "no $(basename "$deb")"; }
    echo "built $(basename "$deb")"

    dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' >"$work/contents"
    local path
    while read -r path; do
        grep -qx "usr/$path" "$work/contents" || fail "the package lacks /usr/$path"
    done < <(expected_files)

    local field
    for field in Package Version Architecture Maintainer Section Description; do
        [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "the package has no $field field"
    done
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package Version is not $version"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    [[ $depends == *libqt6* ]] || fail "Depends does not name a libqt6 package"
    [[ $depends == *libicu* ]] || fail "Depends does not name a libicu package"

    # Unpacked alone, both programs run: the window's pictures are built in.
    dpkg-deb -x "$deb" "$work/unpacked"
    local program
    for program in quorvel quorvel-cli; do
        "$work/unpacked/usr/bin/$program" --version | grep -q "^$program $version " ||
            fail "the packaged $program does not answer --version"
    done
    printf 'the cat saw the dog and the cat\n' >"$work/sample.txt"
    "$work/unpacked/usr/bin/quorvel-cli" analyse "$work/sample.txt" --lag 2 | grep -q "tokens 8" ||
        fail "the packaged quorvel-cli does not analyse a text"
}

case $step in
    install_tree) check_install_tree ;;
    metadata) check_metadata ;;
    man_pages) check_man_pages ;;
    debian_package) check_debian_package ;;
    *) fail "unknown step $step" ;;
esac
echo "PASS: $step"
