# Precompiled headers: the Qt, standard-library and test-framework headers
# most sources include are parsed once per kind of target instead of once per
# source file. Two holder libraries carry the headers of the program's
# libraries (QtCore only, and QtWidgets); every library of src/ and the
# emulator reuses one of them (spi_use_precompiled_headers), and each test
# executable precompiles its own set with gtest and gmock. GCC checks that a
# precompiled header fits the flags of the file that uses it; -Winvalid-pch
# turns a header that does not fit (and would silently be parsed again) into
# a warning, and so into an error under SPI_WARNINGS_AS_ERRORS.
option(SPI_PRECOMPILED_HEADERS "Precompile the Qt, standard and test headers" ON)

set(spi_pch_core_headers
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <vector>
  <QByteArray> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QObject>
  <QRegularExpression> <QString> <QStringList> <QTimer>)
set(spi_pch_widgets_headers
  ${spi_pch_core_headers}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QKeyEvent>
  <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QPointer> <QPushButton>
  <QRadioButton> <QWidget>)
set(spi_pch_test_headers <gtest/gtest.h> <gmock/gmock.h> <QCoreApplication> <QTemporaryDir>)

if(SPI_PRECOMPILED_HEADERS)
  add_compile_options(-Winvalid-pch)
  # ccache caches files compiled with a precompiled header only when it sees
  # the header through the preprocessor (the scripts set its sloppiness).
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
  set(spi_pch_source ${CMAKE_CURRENT_BINARY_DIR}/spi_pch_holder.cpp)
  file(WRITE ${spi_pch_source} "// Holds a precompiled header.\n")
  add_library(spi_pch_core STATIC ${spi_pch_source})
  target_link_libraries(spi_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(spi_pch_core PRIVATE ${spi_pch_core_headers})
  add_library(spi_pch_widgets STATIC ${spi_pch_source})
  target_link_libraries(spi_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(spi_pch_widgets PRIVATE ${spi_pch_widgets_headers})
  set_target_properties(spi_pch_core spi_pch_widgets PROPERTIES AUTOMOC OFF)
endif()

# spi_use_precompiled_headers(KIND target...): KIND is CORE for libraries on
# QtCore, WIDGETS for libraries on QtWidgets.
function(spi_use_precompiled_headers kind)
  if(NOT SPI_PRECOMPILED_HEADERS)
    return()
  endif()
  string(TOLOWER ${kind} holder)
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM spi_pch_${holder})
  endforeach()
endfunction()

# spi_precompile_test_headers(KIND target): a test executable's own header
# set: its kind's headers and the test framework.
function(spi_precompile_test_headers kind target)
  if(NOT SPI_PRECOMPILED_HEADERS)
    return()
  endif()
  string(TOLOWER ${kind} holder)
  target_precompile_headers(${target} PRIVATE ${spi_pch_${holder}_headers} ${spi_pch_test_headers})
endfunction()
