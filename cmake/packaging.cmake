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

# Debian reads a native package's history from its changelog, in Debian's
# format, whose latest entry must be the package's version: this release, on
# its date, as an RFC 5322 date with its day of the week (Sakamoto's method).
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" release_date "${KFE_RELEASE_DATE}")
math(EXPR release_year "${CMAKE_MATCH_1} + 0")
math(EXPR release_month "${CMAKE_MATCH_2} + 0")
math(EXPR release_day "${CMAKE_MATCH_3} + 0")
math(EXPR month_index "${release_month} - 1")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
list(GET month_offsets ${month_index} month_offset)
list(GET month_names ${month_index} month_name)
set(weekday_year ${release_year})
if(release_month LESS 3)
  math(EXPR weekday_year "${release_year} - 1")
endif()
math(EXPR weekday_index
  "(${weekday_year} + ${weekday_year} / 4 - ${weekday_year} / 100 + ${weekday_year} / 400 + ${month_offset} + ${release_day}) % 7")
list(GET weekday_names ${weekday_index} weekday_name)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/changelog
  CONTENT "${CPACK_PACKAGE_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * Version ${PROJECT_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${weekday_name}, ${release_day} ${month_name} ${release_year} 00:00:00 +0000
")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/generated/changelog.gz
  COMMAND gzip --best --no-name --keep --force changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/generated
  DEPENDS ${PROJECT_BINARY_DIR}/generated/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/generated/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/generated/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kavrel-font-editor)

include(CPack)
