# `cpack -G DEB` in a build folder makes a Debian package of what
# `cmake --install` puts in place. Its dependencies are read from the program's
# libraries by dpkg-shlibdeps; the platform plugins are named as well, since Qt
# cannot open a window without them and libqt6gui6 only recommends them.
set(CPACK_PACKAGE_NAME kavrel-font-editor)
set(CPACK_PACKAGE_VENDOR "The Kavrel font editor authors")
set(CPACK_PACKAGE_CONTACT "The Kavrel font editor authors <maintainers@users.noreply.c-seed-3b2e9f66.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "View and edit the monochrome font bitmaps inside a firmware image")
set(CPACK_PACKAGE_DESCRIPTION "Kavrel font editor loads a whole firmware image and shows it 120 bytes at a
time in a grid: each row is one 32-bit little-endian word, shown as its
address, its four bytes in hexadecimal and its 32 bits as black and white
pixels. Pixels flip with the mouse; Save As writes the whole image under a new
name.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/kavrel/font-editor)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The face the windows were laid out for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)

include(CPack)
