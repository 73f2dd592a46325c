// VB run-time errors as C++ exceptions, carrying VB's error numbers.
#pragma once

#include <stdexcept>
#include <string>

namespace vb {

enum class ErrorNumber : int {
  InvalidCall = 5,  // invalid procedure call or argument
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  FileNotFound = 53,
  ObjectRequired = 424,
  ObjectNotCreated = 429,  // the plug-in could not be created
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(ErrorNumber number, const std::string& what)
      : std::runtime_error(what), number_(number) {}
  ErrorNumber number() const { return number_; }
  int code() const { return static_cast<int>(number_); }

 private:
  ErrorNumber number_;
};

[[noreturn]] inline void Raise(ErrorNumber number, const std::string& what) {
  throw RuntimeError(number, what);
}

}  // namespace vb
