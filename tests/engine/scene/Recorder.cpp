/*
 * Registers Recorder, so content files can name it in "$type".
 */
#include "Recorder.h"

using scenetest::Recorder;
ENGINE_COMPONENT(Recorder)
