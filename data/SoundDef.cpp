/*
 * Tells whether a definition names any sound; a list of only spaces and commas counts as empty.
 */
#include "data/SoundDef.h"

bool SoundDef::IsEmpty() const { return sounds.find_first_not_of(" ,") == std::string::npos; }
