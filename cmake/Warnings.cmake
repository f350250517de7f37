# Warnings in our own code (errors too with XAL_WERROR); third-party headers come in as
# system includes.
function(xal_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(XAL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
