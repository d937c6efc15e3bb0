# Game code reaches the runtime only through its facade (platform/*.h but the host interface): it never
# includes the runtime's host interface (platform/Runtime.h, platform/detail/) nor a backend.
# Run as a test: cmake -DROOT=<source dir> -P CheckLayering.cmake
set(offenders)
foreach(part core shell levels minigames)
  file(GLOB_RECURSE sources "${ROOT}/${part}/*.h" "${ROOT}/${part}/*.cpp")
  foreach(src ${sources})
    file(STRINGS "${src}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]platform/(Runtime\\.h|detail/|backend/)")
    foreach(hit ${hits})
      file(RELATIVE_PATH rel "${ROOT}" "${src}")
      list(APPEND offenders "${rel}: ${hit}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "game code includes the runtime's host interface or a backend:\n  ${text}")
endif()
