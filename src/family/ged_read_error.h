// A GEDCOM file that could not be read: the message a user sees, with the file and line it is about.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace yorvane {

// Thrown when a GEDCOM file cannot be opened, is not a GEDCOM file, or cannot be read on. what() is the whole
// message as the user sees it (it names the file); FileName() and Line() tell a caller what it is about
// without taking the message apart.
class EGedReadError : public std::runtime_error {
 public:
  EGedReadError(const std::string& message, std::string fileName, std::size_t line = 0)
      : std::runtime_error(message), fileName_(std::move(fileName)), line_(line) {}

  const std::string& FileName() const { return fileName_; }
  // The line of the file (from 1) the error is about, or 0 when it is about no one line.
  std::size_t Line() const { return line_; }

 private:
  std::string fileName_;
  std::size_t line_;
};

}  // namespace yorvane
