# Precompiled headers: parsing the toolkit's headers is most of the time every source file
# takes to compile, so two holder targets precompile them once and every other target
# reuses the result (a target whose flags do not fit the header simply parses it again).
set(ZT_PCH_HEADERS
  <algorithm> <map> <memory> <mutex> <string> <vector>
  <wx/wx.h> <wx/richtext/richtextctrl.h> <wx/richtext/richtextbuffer.h>)

file(WRITE ${CMAKE_BINARY_DIR}/zt_pch_holder.cpp "// holds the precompiled headers\n")

add_library(zt_pch_lib STATIC ${CMAKE_BINARY_DIR}/zt_pch_holder.cpp)
target_link_libraries(zt_pch_lib PUBLIC zt_external)
target_compile_options(zt_pch_lib PRIVATE -Wall -Wextra -Wno-unused-parameter)
target_precompile_headers(zt_pch_lib PRIVATE ${ZT_PCH_HEADERS})

# Applies the shared precompiled headers to a subsystem library.
function(zt_use_library_pch target)
  target_precompile_headers(${target} REUSE_FROM zt_pch_lib)
endfunction()
