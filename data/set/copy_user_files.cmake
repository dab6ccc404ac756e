# Copies FILES from FROM to TO: only the missing ones, or all when REPLACE is on.
foreach(name ${FILES})
  if(REPLACE OR NOT EXISTS ${TO}/${name})
    file(COPY_FILE ${FROM}/${name} ${TO}/${name})
    message(STATUS "delivered ${name}")
  endif()
endforeach()
