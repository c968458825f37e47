# Warnings for every target of our own; sanitizers only for the game and its tests,
# so the data generators run at full speed in both builds.
function(zelmie_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(zelmie_sanitize target)
  if(ZELMIE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A tool: built without sanitizers, run by the build.
function(zelmie_tool target)
  zelmie_warnings(${target})
endfunction()

# Part of the game or its tests.
function(zelmie_game_target target)
  zelmie_warnings(${target})
  zelmie_sanitize(${target})
endfunction()
