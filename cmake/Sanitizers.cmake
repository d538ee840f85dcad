# A build under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer,
# float-to-int overflow too; the first report ends the program. With clang:
#   CC=clang CXX=clang++ cmake -S . -B build-asan -DTESSARINE_SANITIZE=ON
# The same build instruments for libFuzzer and makes the fuzzers of fuzz/.
option(TESSARINE_SANITIZE "Build with ASan and UBSan (clang), and the fuzzers" OFF)
if(TESSARINE_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSARINE_SANITIZE needs clang (CC=clang CXX=clang++): gcc has no float-cast-overflow check and no libFuzzer")
  endif()
  set(TESSARINE_SANITIZERS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${TESSARINE_SANITIZERS},fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TESSARINE_SANITIZERS})
endif()
