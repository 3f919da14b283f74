# Collects the sources below the given folders. A new file needs no entry in any build file.
function(praxim_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Links a target with libraries known to pkg-config.
function(praxim_link_packages target scope)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${package} name)
        if(NOT TARGET PkgConfig::${name})
            pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} ${scope} PkgConfig::${name})
    endforeach()
endfunction()

# Precompiles headers of this folder. CMake's own support leaves the checkout's path in the result, which defeats the
# compiler cache. Here the cache is given a checksum of what went in, which is the same in every checkout.
function(praxim_add_precompiled name)
    list(TRANSFORM ARGN REPLACE "(.+)" "#include \"cmake/\\1\"\n" OUTPUT_VARIABLE includes)
    string(JOIN "" includes ${includes})
    set(header ${CMAKE_BINARY_DIR}/${name}.h)
    file(CONFIGURE OUTPUT ${header} CONTENT "${includes}")

    string(TOUPPER ${CMAKE_BUILD_TYPE} configuration)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${configuration}}")
    set(compile ${CMAKE_CXX_COMPILER} ${flags} ${PRAXIM_COMPILE_OPTIONS} -std=c++20 -I${PROJECT_SOURCE_DIR}
        -x c++-header ${header})
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/${name}.pch
        COMMAND ${compile} -fpch-instantiate-templates -o ${name}.pch -MMD -MF ${name}.pch.d -MT ${CMAKE_BINARY_DIR}/${name}.pch
        COMMAND ${compile} -E -P -dD | sha256sum > ${name}.pch.sum
        DEPFILE ${CMAKE_BINARY_DIR}/${name}.pch.d
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        COMMENT "Precompiling ${name} headers")
    add_custom_target(${name}-headers DEPENDS ${CMAKE_BINARY_DIR}/${name}.pch)
endfunction()

function(praxim_use_precompiled target name)
    add_dependencies(${target} ${name}-headers)
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${name}.pch")
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/${name}.pch)
endfunction()

praxim_add_precompiled(common CommonHeaders.h)
praxim_add_precompiled(engine CommonHeaders.h EngineHeaders.h)
