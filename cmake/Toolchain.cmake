# Compiler, linker and cache settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Where the layers are shared libraries, a change inside one does not link every test program again.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Paths inside the programs are relative to the checkout, so that what the cache brings from another checkout names this
# one's files in failed assertions and stack traces.
set(PRAXIM_COMPILE_OPTIONS
    -pthread -fPIC -fno-semantic-interposition -fdebug-compilation-dir=. -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -DGLM_FORCE_CTOR_INIT -DFMT_SHARED
    -Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)
add_compile_options(${PRAXIM_COMPILE_OPTIONS})
add_link_options(-pthread -fuse-ld=mold -Wl,--as-needed)
include_directories(${PROJECT_SOURCE_DIR})

# Paths are made relative to the checkout, so that one cache serves every checkout.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Programs find what ships with them beside their own folder.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/resources SYMBOLIC)

find_package(PkgConfig REQUIRED)
