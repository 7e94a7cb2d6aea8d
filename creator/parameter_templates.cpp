#include "creator/parameter_templates.h"

// Generated from the templates by wxrc.
extern void InitParameterXrc();

namespace vornet {

void RegisterParameterTemplates() { InitParameterXrc(); }

}  // namespace vornet
