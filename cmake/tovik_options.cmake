# One interface target carries the language level, warnings and sanitizers;
# every target of the project links it.
add_library(tovik_options INTERFACE)
target_compile_features(tovik_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(tovik_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(TOVIK_WERROR)
  target_compile_options(tovik_options INTERFACE -Werror)
endif()
if(TOVIK_SANITIZE)
  target_compile_options(tovik_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tovik_options INTERFACE -fsanitize=address,undefined)
endif()

# Qt code converts text explicitly: Shift-JIS and UTF-16 must never be mixed by accident.
add_library(tovik_qt_options INTERFACE)
target_link_libraries(tovik_qt_options INTERFACE tovik_options)
target_compile_definitions(tovik_qt_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
