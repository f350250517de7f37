#pragma once

#include <string>

namespace Xal {

class CEngine;
class CJsonWriter;

// What tests and reviewers need to see of a running engine, as JSON.
void WriteEngineState(const CEngine& engine, CJsonWriter& json);
std::string EngineStateJson(const CEngine& engine);

} // namespace Xal
