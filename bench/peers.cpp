#include "peers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <hunspell.hxx>
#include <stdexcept>

namespace vb::bench {

HunspellPeer::HunspellPeer(const std::string& name) {
  const std::string aff = "/usr/share/hunspell/" + name + ".aff";
  const std::string dic = "/usr/share/hunspell/" + name + ".dic";
  if (access(aff.c_str(), R_OK) != 0 || access(dic.c_str(), R_OK) != 0)
    throw std::runtime_error("the Hunspell " + name + " dictionary is missing");
  hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
}

// Defined here because destroying the unique_ptr needs the full Hunspell type, which the header
// only declares.
HunspellPeer::~HunspellPeer() = default;

std::vector<std::string> HunspellPeer::Suggest(const std::string& word) {
  return hunspell_->suggest(word);
}

bool HunspellPeer::Knows(const std::string& word) { return hunspell_->spell(word); }

AspellPipe::AspellPipe(const std::string& language) {
  int down[2], up[2];
  if (pipe(down) != 0) throw std::runtime_error("pipe failed");
  if (pipe(up) != 0) {
    close(down[0]);
    close(down[1]);
    throw std::runtime_error("pipe failed");
  }
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(down[0], 0);
    dup2(up[1], 1);
    close(down[0]);
    close(down[1]);
    close(up[0]);
    close(up[1]);
    execlp("aspell", "aspell", "-a", "-d", language.c_str(), "--encoding=utf-8",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(down[0]);
  close(up[1]);
  to_ = fdopen(down[1], "w");
  from_ = fdopen(up[0], "r");
  char banner[512];
  if (to_ == nullptr || from_ == nullptr || std::fgets(banner, sizeof banner, from_) == nullptr ||
      banner[0] != '@')
    throw std::runtime_error("aspell -a -d " + language + " did not start (aspell, aspell-" +
                             language + ")");
}

AspellPipe::~AspellPipe() {
  // Closing this first ends aspell's input, which lets it exit, so that waitpid can return.
  if (to_ != nullptr) std::fclose(to_);
  if (from_ != nullptr) std::fclose(from_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

std::string AspellPipe::Suggest(const std::string& word) {
  // '^' makes the rest of the line plain text to check, whatever its first character.
  std::fputc('^', to_);
  std::fwrite(word.data(), 1, word.size(), to_);
  std::fputc('\n', to_);
  // Without the flush the word could stay in our buffer while both processes wait for each other.
  std::fflush(to_);
  std::string answer;
  char line[65536];
  while (std::fgets(line, sizeof line, from_) != nullptr) {
    // The blank line ends the answer to one input line, so `word` must not contain a newline: a
    // second answer would be left in the pipe for the next call.
    if (line[0] == '\n') break;
    answer += line;
  }
  return answer;
}

}  // namespace vb::bench
