# Headers are included by their folder: #include "analysis/records.h". Each
# folder's include root is a folder in the build tree that holds one link,
# named after the source folder and pointing at it. A target therefore sees
# the headers of its own folder and of the targets it links, and no others.
#
#   quorvel_include_root(<target> <PUBLIC|PRIVATE|INTERFACE>)
#
# gives <target> the include root of the folder whose CMakeLists.txt calls it.
function(quorvel_include_root target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." root_name ${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${root_name})
  set(link ${root}/${folder})
  get_filename_component(link_parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
