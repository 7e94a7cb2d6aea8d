#pragma once
// The dialog templates of the New-test dialog, the parameters sheet's pages and the password
// prompt, compiled into the program.

namespace vornet {

// Registers them; for the template loaders.
void RegisterParameterTemplates();

}  // namespace vornet
