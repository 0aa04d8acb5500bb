# Sanitized build: AddressSanitizer (with leak checking) and UndefinedBehaviorSanitizer,
# including float-to-integer overflow. Any report stops the program with a failing status,
# so a test that meets undefined behaviour fails instead of printing and carrying on.
set(RW_SANITIZER_FLAGS
  -fsanitize=address,undefined
  -fsanitize=float-cast-overflow
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_compile_options(${RW_SANITIZER_FLAGS})
add_link_options(${RW_SANITIZER_FLAGS})
# The instrumentation hides initialisations from GCC's flow analysis, which then warns
# about values that are always set (GCC's manual advises against combining the two); the
# ordinary build keeps this warning.
add_compile_options(-Wno-maybe-uninitialized)

# Mesa unloads its OpenGL driver when the display closes. The driver's long-lived
# allocations then look lost at exit, and with the library unmapped no suppression can
# name it. Linking the driver keeps it loaded to the end, where its memory is reachable:
# the programs need it under its own library name (found through a link in the build
# directory), and Mesa's later dlopen of the same file only adds a reference.
find_file(RW_MESA_DRIVER swrast_dri.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${CMAKE_READELF} -d ${RW_MESA_DRIVER} OUTPUT_VARIABLE mesaDynamic
  COMMAND_ERROR_IS_FATAL ANY)
if(NOT mesaDynamic MATCHES "\\(SONAME\\)[^[]*\\[([^]]+)\\]")
  message(FATAL_ERROR "${RW_MESA_DRIVER} has no library name")
endif()
set(mesaLinkDir "${CMAKE_BINARY_DIR}/mesa-driver")
file(MAKE_DIRECTORY "${mesaLinkDir}")
file(CREATE_LINK "${RW_MESA_DRIVER}" "${mesaLinkDir}/${CMAKE_MATCH_1}" SYMBOLIC)
add_link_options(LINKER:--push-state,--no-as-needed ${RW_MESA_DRIVER} LINKER:--pop-state
  LINKER:-rpath,${mesaLinkDir})

# The runtime options every sanitized program runs with. The leak suppressions name only
# third-party libraries; the project's own code gets none.
set(RW_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1:halt_on_error=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")

# Two copies of the options: sanitizer.env for the Makefile (the build runs the test
# programs to discover their tests), and a CTest include that sets them in CTest's own
# environment, so every discovered test inherits them however CTest is started.
set(envLines "")
set(ctestLines "")
foreach(entry IN LISTS RW_SANITIZER_ENV)
  string(REGEX MATCH "^([A-Z_]+)=(.*)$" matched "${entry}")
  string(APPEND envLines "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}\n")
  string(APPEND ctestLines "set(ENV{${CMAKE_MATCH_1}} [==[${CMAKE_MATCH_2}]==])\n")
endforeach()
file(WRITE "${CMAKE_BINARY_DIR}/sanitizer.env" "${envLines}")
file(WRITE "${CMAKE_BINARY_DIR}/sanitizer_env.cmake" "${ctestLines}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_BINARY_DIR}/sanitizer_env.cmake")
