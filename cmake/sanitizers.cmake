# One switch for the whole tree: mixing instrumented and plain objects of our
# own code would hide exactly the faults this build is for.
if(REFRACTION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
