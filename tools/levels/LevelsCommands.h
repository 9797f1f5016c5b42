#pragma once

#include <string>
#include <vector>

// The solver's subcommands of triotiles-levels.
int SolveCommand(const std::vector<std::string>& args);
int AnalyzeCommand(const std::vector<std::string>& args);
