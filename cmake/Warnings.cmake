# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for Orendel's own targets. Third-party headers come in as system
# includes, so only our code is held to these.
add_library(orendel_warnings INTERFACE)
target_compile_options(orendel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(ORENDEL_WERROR)
  target_compile_options(orendel_warnings INTERFACE -Werror)
endif()
