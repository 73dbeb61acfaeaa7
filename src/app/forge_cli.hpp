#pragma once
// kael3 --forge: forged items printed with their numbers, for balancing the
// item table and for bug reports, without starting a game.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// True when the command line asks for the forge (its first word is --forge).
bool Is_Forge_Command(const std::vector<std::string>& args);
// Runs it: args as given to the program (without its name). Returns the exit
// status: 0 done, 1 the item table cannot be read, 2 a bad command line.
int Run_Forge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
