# The Debian package made by `cmake --build BUILD --target package`:
# quorvel_<version>_amd64.deb, its dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Lexamund")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "view where a text's vocabulary grows faster or more slowly than chance")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"view where a text's vocabulary grows faster or more slowly than chance
Quorvel shows, inside one text, where its vocabulary grows faster (green)
or more slowly (red) than a combinatorial model of random sampling
predicts: for every token it compares the distinct words met so far with
the number expected in a random sample of as many tokens drawn without
replacement from the text itself.
.
The package holds the desktop program quorvel and the command-line tool
quorvel-cli, which analyses many files or whole corpora at once.")
set(QUORVEL_PACKAGE_MAINTAINER "Lexamund <quorvel@lexamund.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Installed from /usr so the desktop entry and metainfo land where desktops look.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package target builds everything first; cpack itself (and the install
# target) then only installs, so a package of just the two programs can be
# made without building the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
