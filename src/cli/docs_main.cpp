// yorvane-docs: a build-time program that writes the man pages and the shell completions of yorvane and
// yorvane-cli from their declared options, so that they say what --help says.
//   yorvane-docs OUTDIR DATADIR
// writes OUTDIR/man/NAME.1, OUTDIR/bash/NAME, OUTDIR/zsh/_NAME and OUTDIR/fish/NAME.fish for both programs;
// DATADIR is the installed folder of the program's data ("/usr/share/yorvane"), which the pages name.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/completions.h"
#include "cli/man_page.h"
#include "shell/window_usage.h"
#include "yorvane/version.h"

namespace {

using yorvane::cli::TProgramDoc;

TProgramDoc WindowProgramDoc(const std::string& dataFolder) {
  namespace usage = yorvane::window_usage;
  TProgramDoc doc;
  doc.Name = "yorvane";
  doc.Summary = usage::Summary;
  doc.Synopsis = std::string("[") + usage::FileArgument + "]";
  doc.Description = usage::Description;
  for (const usage::TWindowOption& option : usage::Options) doc.Options.push_back({option.Name, {}, option.Help});
  doc.FileArgument = usage::FileArgument;
  doc.FileHelp = usage::FileHelp;
  doc.Files = {dataFolder + "/help/\nthe help pages",
               dataFolder + "/HistEvnts.txt\nthe British historic events list, the first list of File > Options",
               dataFolder + "/examples/harrow.ged\nthe family of File > Open Example",
               "~/.config/Brackwen Software/yorvane.INI\nthe settings (under $appdata when that is set)"};
  doc.SeeAlso = {"yorvane-cli(1)"};
  return doc;
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: yorvane-docs OUTDIR DATADIR\n";
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    for (const TProgramDoc& program : {WindowProgramDoc(argv[2]), yorvane::cli::CliProgramDoc(argv[2])}) {
      Write(out / "man" / (program.Name + ".1"),
            yorvane::cli::ManPage(program, yorvane::version::ProductVersion, yorvane::version::ReleaseDate));
      Write(out / "bash" / program.Name, yorvane::cli::BashCompletion(program));
      Write(out / "zsh" / ("_" + program.Name), yorvane::cli::ZshCompletion(program));
      Write(out / "fish" / (program.Name + ".fish"), yorvane::cli::FishCompletion(program));
    }
  } catch (const std::exception& e) {
    std::cerr << "yorvane-docs: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
