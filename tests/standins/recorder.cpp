// Stand-in for a program of the suite that this system starts (the
// point-of-sale program, the restore tool): it writes, in the folder it was
// started in, a file named after itself with ".started" added, holding that
// folder (with "/" between its parts, as the tests write paths) and then each
// argument it received, one a line.
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  const std::string self = std::filesystem::path(argv[0]).filename().string();
  std::ofstream out(self + ".started", std::ios::binary | std::ios::app);
  out << std::filesystem::current_path().generic_string() << '\n';
  for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  return out ? 0 : 1;
}
