#pragma once

// tavrel-cli run as a user runs it, for the end-to-end tests of its commands.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

struct CliRun {
  int status = -1;  // the exit status; -1 when it had to be killed
  std::string out, err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs tavrel-cli with the arguments (in the working directory given, else the test's own); sends
// `interruption` (SIGINT) after interruptAfterMs when that is given, and kills it after
// limitSeconds (30 s) in any case so that a fault cannot hang the suite.
inline CliRun RunCli(const std::vector<std::string>& args, int interruptAfterMs = 0,
                     const std::string& workingDirectory = "", int limitSeconds = 30,
                     int interruption = SIGINT) {
  char directory[] = "/tmp/tavrel-cli-test-XXXXXX";
  if (::mkdtemp(directory) == nullptr) return {};
  const std::string outPath = std::string(directory) + "/out";
  const std::string errPath = std::string(directory) + "/err";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
    std::vector<std::string> all = {TAVREL_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  CliRun run;
  const auto start = std::chrono::steady_clock::now();
  bool interrupted = false;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (interruptAfterMs > 0 && !interrupted &&
        elapsed > std::chrono::milliseconds(interruptAfterMs)) {
      ::kill(pid, interruption);
      interrupted = true;
    }
    if (elapsed > std::chrono::seconds(limitSeconds)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  ::rmdir(directory);
  return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
