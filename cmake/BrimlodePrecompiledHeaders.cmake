# Precompiled headers. Much of a library file's compile time goes into parsing the Qt and standard
# headers it includes; each set below is parsed once, by a small target of its own, and every target of
# its kind reuses that one result. Each use maps the whole precompiled file (150 to 260 MB with debug
# information): for a test file, which spends its time on the project's own headers and GoogleTest's
# templates, that costs about what it saves. GCC takes a precompiled header only when it was made with
# the same code model and with no macro the user lacks or defines otherwise, so each owner links no
# more than its users all do (the Qt modules, whose links define QT_<MODULE>_LIB) and has their
# position-independence; a user that differs still compiles, from the headers themselves.
#
#   brimlode_use_precompiled_headers(<target> CORE|WIDGETS|TEST)
#     CORE    the Notes stand-in's parts: Qt Core and the standard library (position-independent)
#     WIDGETS the program's libraries: CORE and the Qt Widgets classes they use (position-independent)
#     TEST    the test executables: WIDGETS and GoogleTest (not Qt Test: it defines each target's own
#             folder as a macro, which no shared header could match)

set(BRIMLODE_PCH_CORE
    <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <string> <utility> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QString> <QStringList> <QVariant>)
set(BRIMLODE_PCH_WIDGETS
    ${BRIMLODE_PCH_CORE}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
    <QPushButton> <QTimer> <QWidget>)
set(BRIMLODE_PCH_TEST ${BRIMLODE_PCH_WIDGETS} <gtest/gtest.h>)

set(pch_source ${CMAKE_CURRENT_LIST_DIR}/pch/owner.cpp)

add_library(brimlode_pch_core OBJECT ${pch_source})
set_target_properties(brimlode_pch_core PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(brimlode_pch_core PRIVATE Qt6::Core)
target_precompile_headers(brimlode_pch_core PRIVATE ${BRIMLODE_PCH_CORE})

add_library(brimlode_pch_widgets OBJECT ${pch_source})
set_target_properties(brimlode_pch_widgets PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF
                                                      AUTORCC OFF)
target_link_libraries(brimlode_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(brimlode_pch_widgets PRIVATE ${BRIMLODE_PCH_WIDGETS})

# Qt has every target that uses it compiled with -fPIC; the test executables take no -fPIE of ours on
# top (brimlode_add_test), so that they match this owner.
add_library(brimlode_pch_test OBJECT ${pch_source})
set_target_properties(brimlode_pch_test PROPERTIES POSITION_INDEPENDENT_CODE OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(brimlode_pch_test PRIVATE Qt6::Widgets GTest::gtest)
target_precompile_headers(brimlode_pch_test PRIVATE ${BRIMLODE_PCH_TEST})

function(brimlode_use_precompiled_headers target kind)
  string(TOLOWER ${kind} owner)
  target_precompile_headers(${target} REUSE_FROM brimlode_pch_${owner})
endfunction()
