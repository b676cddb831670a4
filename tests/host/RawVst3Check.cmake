# The target of the raw VST3 check (RawVst3Check.cpp), for whichever platform
# the project is built for: the Linux build and the Windows cross build both
# include this. Needs JUCE_MODULES_DIR, vorelWarningFlags and GTest::gtest.

# Expectations that differ between JUCE 7 and JUCE 8 hosts and SDKs.
file (STRINGS "${JUCE_MODULES_DIR}/juce_core/system/juce_StandardHeader.h" juceMajorLine
      REGEX "^#define JUCE_MAJOR_VERSION[ \t]+[0-9]+")
string (REGEX MATCH "[0-9]+$" juceMajorVersion "${juceMajorLine}")
if (NOT juceMajorVersion)
    message (FATAL_ERROR "Cannot read JUCE_MAJOR_VERSION under ${JUCE_MODULES_DIR}")
endif ()

# Only the interface headers of the SDK that JUCE ships; nothing of it is copied.
# They lie in the framework's tree, also when cross-compiling.
find_path (vst3SdkDir pluginterfaces/vst/ivstcomponent.h
           PATHS "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK"
                 "${JUCE_MODULES_DIR}/juce_audio_processors_headless/format_types/VST3_SDK"
           NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if (NOT vst3SdkDir)
    message (FATAL_ERROR "The VST3 interface headers were not found under ${JUCE_MODULES_DIR}")
endif ()

set (rawVst3CheckDir "${CMAKE_CURRENT_LIST_DIR}")

add_executable (VorelRawVst3Check
    "${rawVst3CheckDir}/RawVst3Check.cpp"
    "${rawVst3CheckDir}/ModuleLoading.cpp"
    "${rawVst3CheckDir}/ExpectedNote.cpp"
    "${rawVst3CheckDir}/WavFileReading.cpp")
target_include_directories (VorelRawVst3Check SYSTEM PRIVATE "${vst3SdkDir}")
target_include_directories (VorelRawVst3Check PRIVATE "${rawVst3CheckDir}/..")
target_compile_definitions (VorelRawVst3Check PRIVATE VOREL_JUCE_MAJOR_VERSION=${juceMajorVersion})
target_compile_options (VorelRawVst3Check PRIVATE ${vorelWarningFlags})
target_link_libraries (VorelRawVst3Check PRIVATE GTest::gtest ${CMAKE_DL_LIBS})
add_dependencies (VorelRawVst3Check VorelTinka_VST3)
