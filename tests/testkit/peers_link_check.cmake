# Fails when one of FILES (libraries or programs) holds a symbol, defined or referenced, of a
# namespace of the client or the platform layer: the peers speak the wire and link neither.
#   cmake -DNM=<nm> -DFILES=<file;file...> -P peers_link_check.cmake
set(namespaces "morvast|bus|net|vb|ui|vbtime|text|sound|plugin|web|ini|frame")
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${NM} -C ${file} OUTPUT_VARIABLE symbols ERROR_VARIABLE errors
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${file}: ${errors}")
  endif()
  # The bare reference first: the whole lines are sought only for the message, as a search that
  # starts with [^\n]* tries every place of the file.
  string(REGEX MATCH "[ <,(&*](${namespaces})::" reference "${symbols}")
  if(reference)
    string(REGEX MATCHALL "[^\n]*[ <,(&*](${namespaces})::[^\n]*" found "${symbols}")
    list(LENGTH found count)
    list(SUBLIST found 0 5 shown)
    list(JOIN shown "\n  " shown)
    message(FATAL_ERROR "${file} holds ${count} symbols of the client or the platform layer:\n  ${shown}")
  endif()
endforeach()
