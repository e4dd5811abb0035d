# SPDX-License-Identifier: GPL-3.0-or-later
# ORENDEL_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report aborts the test that caused it.
option(ORENDEL_SANITIZE "Build with ASan and UBSan" OFF)
if(ORENDEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
