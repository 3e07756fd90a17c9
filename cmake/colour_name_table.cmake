# Writes a colour name list as the entries of a C++ table, one {u"name", 0xRRGGBB} a line, in
# the list's order. The list is UTF-8 text: lines starting with "#" are comments; every other
# line is a name, a tab and a #RRGGBB. Run as: cmake -DLIST=... -DOUTPUT=... -P this file.
file(STRINGS "${LIST}" lines ENCODING UTF-8)
set(entries "")
set(count 0)
set(digit "[0-9A-Fa-f]")
foreach(line IN LISTS lines)
    if(line MATCHES "^#")
        continue()
    endif()
    if(NOT line MATCHES "^([^\t#\"\\\\]+)\t#(${digit}${digit}${digit}${digit}${digit}${digit})$")
        message(FATAL_ERROR "${LIST}: not a name, a tab and a #RRGGBB: '${line}'")
    endif()
    string(APPEND entries "{u\"${CMAKE_MATCH_1}\", 0x${CMAKE_MATCH_2}},\n")
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${LIST}: no colours")
endif()
# Written only when it changes, so that an unchanged list rebuilds nothing.
file(WRITE "${OUTPUT}.new" "// Made from ${LIST}: ${count} colours.\n${entries}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
