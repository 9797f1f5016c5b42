#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/EngineHost.h"

// The solver's subcommands of triotiles-levels.
int SolveCommand(const std::vector<std::string>& args);
int AnalyzeCommand(const std::vector<std::string>& args);

// A headless engine over the shipped assets whose one scene holds only the board, its records in
// `dataDir`, every random source seeded by `seed` when given, so `show` and `solve` build the
// same board for a seed. Null, with the reason printed, when the engine or an asset fails.
std::unique_ptr<Engine::EngineHost> OpenBoardHost(const std::string& dataDir, std::optional<long long> seed);
