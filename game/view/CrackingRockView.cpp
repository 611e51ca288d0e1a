/*
 * Only registers the component; it holds no fields and overrides nothing.
 */
#include "view/CrackingRockView.h"

ENGINE_COMPONENT(Vantor::View::CrackingRockView)
