# In-process fuzz targets (libFuzzer) for the readers of outside text: level texts, CSV, record text, the
# enciphered store and unpuzzle level files. A tree of its own (preset "fuzz", clang, ASan + UBSan) that compiles only the sources
# the readers need; scripts/fuzz builds and runs it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the fuzz build needs clang (libFuzzer): configure it with --preset fuzz")
endif()

find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)

set(TE_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# What the four readers reach, and nothing else.
add_library(fuzz_readers STATIC
  engine/Log.cpp
  engine/RunContext.cpp
  engine/PlayerPrefs.cpp
  core/util/GoogleSheetToCSV.cpp
  core/util/StringHelper.cpp
  core/util/CryptoUtil.cpp
  core/util/SecureStoreSettings.cpp
  core/util/SecurityPlayerPrefs.cpp
  core/util/DateTime.cpp
  core/data/JsonReader.cpp
  core/data/JsonWriter.cpp
  core/data/JsonTextModule.cpp
  core/data/PlayerSecret.cpp
  core/data/ChallengeLevelStatus.cpp
  core/data/ChallengeLevelConfig.cpp
  engine/Object.cpp
  engine/Time.cpp
  modes/traffic_escape/LevelText.cpp
  modes/traffic_escape/LevelData.cpp
  modes/traffic_escape/LevelRules.cpp
  modes/traffic_escape/RoadNetwork.cpp
  modes/traffic_escape/VehicleRoute.cpp
  modes/unpuzzle/LevelUnpuzzle.cpp
  modes/unpuzzle/UnpuzzleBoard.cpp
  modes/unpuzzle/UnpuzzleRules.cpp)
target_include_directories(fuzz_readers PUBLIC ${CMAKE_SOURCE_DIR})
# Function sections let the link drop what the readers never call (event raising, scene look-ups) together
# with the sources those would need.
target_compile_options(fuzz_readers PRIVATE ${TE_WARNINGS}
  PUBLIC ${TE_FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link -ffunction-sections -fdata-sections)
target_link_libraries(fuzz_readers PUBLIC PkgConfig::GLM SQLite::SQLite3 OpenSSL::Crypto nlohmann_json::nlohmann_json)

set(TE_FUZZ_TARGETS fuzz_level_text fuzz_csv fuzz_record_text fuzz_secure_store fuzz_unpuzzle_level)
foreach(target IN LISTS TE_FUZZ_TARGETS)
  string(REPLACE "fuzz_" "" name ${target})
  add_executable(${target} fuzz/${name}.cpp)
  target_compile_options(${target} PRIVATE ${TE_WARNINGS})
  target_link_libraries(${target} PRIVATE fuzz_readers)
  target_link_options(${target} PRIVATE ${TE_FUZZ_SANITIZERS} -fsanitize=fuzzer -fuse-ld=lld -Wl,--gc-sections)
endforeach()
add_custom_target(fuzz_all DEPENDS ${TE_FUZZ_TARGETS})
