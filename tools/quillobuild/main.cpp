// quillobuild SOURCES GAMEFOLDER: builds a game folder from its sources.

#include <iostream>

#include "tools/game_folder_writer.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quillobuild <sources> <gamefolder>\n";
    return 2;
  }
  try {
    quillo::buildgame(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "quillobuild: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
