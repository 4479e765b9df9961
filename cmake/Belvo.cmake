# Build settings shared by every layer, test and benchmark.

add_compile_options(-Wall -Wextra)
if(BELVO_WERROR)
    add_compile_options(-Werror)
endif()

# Coverage feedback for libFuzzer in every library a fuzz target links (clang only).
if(BELVO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(BELVO_SANITIZE AND BELVO_SANITIZE_THREAD)
    message(FATAL_ERROR "BELVO_SANITIZE and BELVO_SANITIZE_THREAD exclude each other")
endif()
if(BELVO_SANITIZE)
    set(_belvo_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${_belvo_san})
    add_link_options(${_belvo_san})
endif()
if(BELVO_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

# Linking dozens of test executables dominates a clean build; lld is much faster than bfd.
find_program(BELVO_LLD ld.lld)
if(BELVO_LLD)
    add_link_options(-fuse-ld=lld)
endif()

find_program(BELVO_CCACHE ccache)
if(BELVO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER ${BELVO_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${BELVO_CCACHE})
endif()

set(BELVO_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/belvo_pch.h)

# The layers' precompiled header, made once: each layer made its own copy of the same Qt headers
# with the same flags, and each layer's compilation waited for its copy.
set(_belvo_pch_stub ${CMAKE_BINARY_DIR}/belvo_pch_stub.cpp)
file(WRITE ${_belvo_pch_stub} "")
add_library(belvo_pch OBJECT ${_belvo_pch_stub})
set_target_properties(belvo_pch PROPERTIES AUTOMOC OFF AUTORCC OFF)
target_link_libraries(belvo_pch PRIVATE Qt5::Core Qt5::Gui)
target_precompile_headers(belvo_pch PRIVATE ${BELVO_PCH_HEADER})

# belvo_resources(<target> <qrc>...)
# Compiles the resource files of a target apart from its code: the generated sources are plain
# byte arrays that include no header, and loading the target's precompiled header for each of
# them cost many times what compiling the array does.
function(belvo_resources target)
    add_library(${target}_qrc OBJECT ${ARGN})
    set_target_properties(${target}_qrc PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC ON)
    # Tells AUTORCC which Qt's resource compiler to run.
    target_link_libraries(${target}_qrc PRIVATE Qt5::Core)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_qrc>)
    set(_units)
    if(BELVO_QML_AOT)
        belvo_qml_units(${target} _units ${ARGN})
    endif()
    if(_units)
        # Each unit is one array in a namespace of its own, so they compile in batches; one
        # process per unit cost more than the arrays do.
        add_library(${target}_qmlunits OBJECT ${_units})
        set_target_properties(${target}_qmlunits PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                              UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
        target_link_libraries(${target}_qmlunits PRIVATE Qt5::Qml)
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_qmlunits>)
    endif()
endfunction()

# belvo_qml_units(<target> <out-var> <qrc>...)
# The QML and JavaScript documents of the program's own resource files (those under resources/),
# compiled to QML compilation units at build time, so a first start does not compile them on the
# GUI thread. Unlike Qt's own CMake helper, the sources stay in the resources: documents are looked
# up, listed and read there. Qt's loader then takes over each resource file's init function
# (Q_INIT_RESOURCE keeps working and links the units in) and registers its units for the
# documents' qrc paths; the resource data itself is compiled under the name that loader calls.
get_target_property(_belvo_rcc Qt5::rcc IMPORTED_LOCATION)
get_filename_component(_belvo_qt_bin ${_belvo_rcc} DIRECTORY)
find_program(BELVO_QMLCACHEGEN qmlcachegen HINTS ${_belvo_qt_bin} NO_DEFAULT_PATH)
if(BELVO_QML_AOT AND NOT BELVO_QMLCACHEGEN)
    message(FATAL_ERROR "BELVO_QML_AOT needs Qt's qmlcachegen (qtdeclarative5-dev-tools)")
endif()
function(belvo_qml_units target out_var)
    set(_units)
    set(_mappings)
    set(_compiled)
    foreach(_qrc ${ARGN})
        get_filename_component(_abs ${_qrc} ABSOLUTE)
        if(NOT _abs MATCHES "^${CMAKE_SOURCE_DIR}/resources/")
            continue()
        endif()
        # A document added to the resource file must get its unit.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_abs})
        execute_process(COMMAND ${_belvo_rcc} -list ${_abs} OUTPUT_VARIABLE _files
                        RESULT_VARIABLE _rc)
        if(NOT _rc EQUAL 0)
            message(FATAL_ERROR "rcc cannot list ${_abs}")
        endif()
        string(REGEX REPLACE "[\r\n]+" ";" _files "${_files}")
        set(_has_documents OFF)
        foreach(_file ${_files})
            if(NOT _file MATCHES "\\.(qml|js|mjs)$")
                continue()
            endif()
            file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_file})
            string(MAKE_C_IDENTIFIER ${_rel} _id)
            set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_qmlunits/${_id}.cpp)
            add_custom_command(OUTPUT ${_out}
                COMMAND ${BELVO_QMLCACHEGEN} --resource=${_abs} ${_file} -o ${_out}
                DEPENDS ${_file} ${_abs}
                COMMENT "Compiling ${_rel}"
                VERBATIM)
            list(APPEND _units ${_out})
            set(_has_documents ON)
        endforeach()
        if(_has_documents)
            get_filename_component(_base ${_abs} NAME_WE)
            set_source_files_properties(${_abs} PROPERTIES AUTORCC_OPTIONS "-name;${_base}_qmlcache")
            list(APPEND _mappings "--resource-file-mapping=${_abs}=${_base}_qmlcache.qrc")
            list(APPEND _compiled ${_abs})
        endif()
    endforeach()
    if(_compiled)
        # qmlcachegen writes a loader only to a file of this name.
        set(_loader ${CMAKE_CURRENT_BINARY_DIR}/${target}_qmlunits/${target}_qmlcache_loader.cpp)
        add_custom_command(OUTPUT ${_loader}
            COMMAND ${BELVO_QMLCACHEGEN} ${_mappings} ${_compiled} -o ${_loader}
            DEPENDS ${_compiled}
            COMMENT "Generating the QML units' loader of ${target}"
            VERBATIM)
        list(APPEND _units ${_loader})
    endif()
    set(${out_var} ${_units} PARENT_SCOPE)
endfunction()

# belvo_library(<name> [NO_UNITY] [QT <components>...] [DEPENDS <libs>...] [RESOURCES <qrc>...]
#               SOURCES <files>...)
# One static library per folder (shared with BELVO_SHARED_LAYERS), from the files its
# CMakeLists.txt names: a file that is added or moved shows in the diff of the list, and the
# build never depends on a re-glob. With BELVO_UNITY its sources compile in batches, each batch
# one translation unit, so a name of a file's own (anonymous namespace, static) must be unique in
# its layer; NO_UNITY keeps a layer whose files do not hold to that one file at a time.
function(belvo_library name)
    cmake_parse_arguments(L "NO_UNITY" "" "QT;DEPENDS;RESOURCES;SOURCES" ${ARGN})
    set(_srcs ${L_SOURCES})
    if(NOT _srcs)
        # A layer that has no code yet still links, so the layers above can name it.
        set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${_stub} "")
        set(_srcs ${_stub})
    endif()
    if(BELVO_SHARED_LAYERS)
        add_library(${name} SHARED ${_srcs})
    else()
        add_library(${name} STATIC ${_srcs})
    endif()
    if(L_RESOURCES)
        belvo_resources(${name} ${L_RESOURCES})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set(_qt)
    foreach(c ${L_QT})
        list(APPEND _qt Qt5::${c})
    endforeach()
    target_link_libraries(${name} PUBLIC ${L_DEPENDS} ${_qt})
    target_precompile_headers(${name} REUSE_FROM belvo_pch)
    if(BELVO_UNITY AND NOT L_NO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BELVO_UNITY_BATCH})
    endif()
endfunction()

# Project archives are ZIP files read from memory with libzip (Debian ships no CMake package).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
# Camera streams are decoded with FFmpeg 5.1's libraries; the controls' layer links them privately.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET GLOBAL
    libavformat>=59 libavcodec>=59 libavutil>=57 libswscale>=6)
