# Headers that most sources of a target include, compiled once for the target
# rather than once for each source: the widgets, the windows and the tests
# build in about a quarter less time. The lint preset turns it off, as
# clang-tidy and clazy read each source as it stands.
option(KFE_PRECOMPILE_HEADERS "Precompile the headers most sources of the widgets, the windows and the tests include" ON)

# The Qt headers of the widgets, the windows and their tests.
set(kfe_qt_headers
  <QApplication> <QComboBox> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QScrollBar> <QString>
  <QTimer> <QWidget>)

#   kfe_precompile_headers(TARGET HEADER ...)
function(kfe_precompile_headers target)
  if(KFE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
