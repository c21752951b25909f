# The Windows build: the program as a windowed program that opens no console,
# the zip it ships in, and the tests run under Wine. Included by the top level
# once the program's target exists and before the tests' targets do.
set_target_properties(kavrel-font-editor PROPERTIES WIN32_EXECUTABLE ON)

# Its icon and version, as a resource of its own, compiled without the C++
# targets' warning options.
enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kavrel-font-editor.rc.in ${PROJECT_BINARY_DIR}/generated/kavrel-font-editor.rc
  @ONLY)
add_library(kfe_windows_resources OBJECT ${PROJECT_BINARY_DIR}/generated/kavrel-font-editor.rc)
target_link_libraries(kavrel-font-editor PRIVATE kfe_windows_resources)

# MinGW's runtime, which the program and Qt's DLLs load.
set(KFE_MINGW_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}")
    message(FATAL_ERROR "The compiler knows no ${dll}")
  endif()
  list(APPEND KFE_MINGW_DLLS ${found})
endforeach()

# Qt's licence texts and the account of where its source comes from, which
# scripts/windows puts beside the Qt it builds.
set(KFE_QT_LICENCES ${QT6_INSTALL_PREFIX}/licences)
if(NOT EXISTS ${KFE_QT_LICENCES}/README.txt)
  message(FATAL_ERROR "${QT6_INSTALL_PREFIX} has no licences/README.txt: build Qt for Windows with scripts/windows")
endif()

# FreeType's licence texts and the account of where its source comes from,
# which scripts/windows puts beside the FreeType it builds, two folders up
# from the headers that glyphs/ found.
get_filename_component(KFE_FREETYPE_LICENCES ${FREETYPE_INCLUDE_DIR_ft2build}/../../licences ABSOLUTE)
if(NOT EXISTS ${KFE_FREETYPE_LICENCES}/README.txt)
  message(FATAL_ERROR "${KFE_FREETYPE_LICENCES} has no README.txt: build FreeType for Windows with scripts/windows")
endif()

# The zip, unpacked anywhere, runs as it is: the program beside the DLLs it
# loads, and only the plugins it needs, in the folders Qt looks in.
install(TARGETS kavrel-font-editor RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> ${KFE_MINGW_DLLS}
  DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# CPack strips only the program; the DLLs as they come carry their symbols,
# which would double the zip.
install(CODE "
  file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
  execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)")
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(DIRECTORY ${KFE_QT_LICENCES}/ DESTINATION qt-licences)
install(DIRECTORY ${KFE_FREETYPE_LICENCES}/ DESTINATION freetype-licences)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME kavrel-font-editor-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)
include(CPack)

# Each test program runs under Wine, in a Wine prefix of this build's own, with
# Qt's and MinGW's DLLs on its search path. Tests are listed when ctest runs,
# not at build time, so that building needs no Wine.
set(KFE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# Wine sees the build machine's root as drive Z:.
set(KFE_DLL_FOLDERS ${QT6_INSTALL_PREFIX}/bin)
foreach(dll IN LISTS KFE_MINGW_DLLS)
  get_filename_component(folder ${dll} REALPATH)
  get_filename_component(folder ${folder} DIRECTORY)
  list(APPEND KFE_DLL_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES KFE_DLL_FOLDERS)
list(TRANSFORM KFE_DLL_FOLDERS PREPEND "Z:")
list(JOIN KFE_DLL_FOLDERS ";" KFE_WINE_PATH)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# GCC 12 takes some string concatenations at -O2 and above for overlapping
# copies (its bug 105651); the tests, which come after this, have them, and
# so does their support library, which comes before.
add_compile_options(-Wno-restrict)
if(TARGET kfe_test_support)
  target_compile_options(kfe_test_support PRIVATE -Wno-restrict)
endif()
