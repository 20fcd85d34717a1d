find_path(OSCPACK_INCLUDE_DIR osc/OscReceivedElements.h PATH_SUFFIXES oscpack REQUIRED)
find_library(OSCPACK_LIBRARY oscpack REQUIRED)
add_library(qel_oscpack INTERFACE)
target_include_directories(qel_oscpack SYSTEM INTERFACE ${OSCPACK_INCLUDE_DIR})
target_link_libraries(qel_oscpack INTERFACE ${OSCPACK_LIBRARY})

# The XML parser of the project reader (Debian libpugixml-dev).
find_package(pugixml CONFIG REQUIRED)
