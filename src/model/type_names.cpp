// Short type names that g++, clang++ and MSVC spell alike, from their
// signatures of a function template.
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zorvik/typed.h"

namespace zorvik {
namespace detail {

namespace {

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The type's text in the signature: g++ "... [with T = TYPE]", clang++
// "... [T = TYPE]", MSVC "... TypeSignature<TYPE>(void)".
std::string TypeText(const std::string& signature) {
  const std::size_t with = signature.find("T = ");
  if (with != std::string::npos) {
    const std::size_t end = signature.rfind(']');
    return signature.substr(with + 4, end == std::string::npos ? end : end - with - 4);
  }
  const std::string head = "TypeSignature<";
  const std::size_t open = signature.find(head);
  const std::size_t close = signature.rfind(">(void)");
  if (open != std::string::npos && close != std::string::npos && close > open) {
    return signature.substr(open + head.size(), close - open - head.size());
  }
  return signature;
}

// Words and single punctuation characters, blanks dropped.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
    } else if (IsWordCharacter(text[i])) {
      std::size_t end = i;
      while (end < text.size() && IsWordCharacter(text[end])) {
        ++end;
      }
      tokens.push_back(text.substr(i, end - i));
      i = end;
    } else if (text.compare(i, 2, "::") == 0) {
      tokens.emplace_back("::");
      i += 2;
    } else {
      tokens.emplace_back(1, text[i]);
      ++i;
    }
  }
  return tokens;
}

bool IsIntegerWord(const std::string& word) {
  return word == "unsigned" || word == "signed" || word == "short" || word == "long" ||
         word == "int" || word == "char" || word == "__int64";
}

// One spelling of a built-in integer type, whatever the order of its words:
// "long unsigned int" and "unsigned long" are "unsigned long", "__int64" is
// "long long".
std::string IntegerName(const std::vector<std::string>& words) {
  int longs = 0;
  bool isUnsigned = false;
  bool isSigned = false;
  bool isShort = false;
  bool isChar = false;
  for (const std::string& word : words) {
    longs += word == "long" ? 1 : word == "__int64" ? 2 : 0;
    isUnsigned = isUnsigned || word == "unsigned";
    isSigned = isSigned || word == "signed";
    isShort = isShort || word == "short";
    isChar = isChar || word == "char";
  }
  std::string name = isUnsigned ? "unsigned " : isSigned && isChar ? "signed " : "";
  if (isChar) {
    return name + "char";
  }
  if (isShort) {
    return name + "short";
  }
  if (longs == 0) {
    return name + "int";
  }
  return name + (longs == 1 ? "long" : "long long");
}

// Tokens with the compilers' own spellings made one: no "class" or "struct",
// no inline or anonymous namespaces, integer types spelt alike, and MSVC's
// "int const" as "const int".
std::vector<std::string> CommonTokens(const std::vector<std::string>& tokens) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    const bool followedByScope = i + 1 < tokens.size() && tokens[i + 1] == "::";
    if (token == "class" || token == "struct" || token == "enum" || token == "union" ||
        token == "__ptr64") {
      continue;
    }
    if ((token == "__cxx11" || token == "__1") && followedByScope) {
      ++i;  // the "::" after it
      continue;
    }
    // g++ "{anonymous}::", clang++ "(anonymous namespace)::", MSVC
    // "`anonymous namespace'::".
    if (token == "{" || token == "(" || token == "`") {
      std::size_t end = i + 1;
      while (end < tokens.size() && (tokens[end] == "anonymous" || tokens[end] == "namespace")) {
        ++end;
      }
      if (end > i + 1 && end + 1 < tokens.size() &&
          (tokens[end] == "}" || tokens[end] == ")" || tokens[end] == "'") &&
          tokens[end + 1] == "::") {
        i = end + 1;
        continue;
      }
    }
    if (IsIntegerWord(token)) {
      std::vector<std::string> words;
      while (i < tokens.size() && IsIntegerWord(tokens[i])) {
        words.push_back(tokens[i++]);
      }
      --i;
      out.push_back(IntegerName(words));
      continue;
    }
    // MSVC's "int const", after a one-word type: before it, as g++ and clang++
    // write it.
    if (token == "const" && !out.empty() && IsWordCharacter(out.back().front()) &&
        (out.size() == 1 || out[out.size() - 2] == "<" || out[out.size() - 2] == ",")) {
      out.insert(out.end() - 1, "const");
      continue;
    }
    out.push_back(token);
  }
  return out;
}

// Parses one type from tokens[at] on and gives its text, its template
// arguments' defaults dropped.
class Printer {
 public:
  explicit Printer(std::vector<std::string> tokens) : tokens(std::move(tokens)) {}

  std::string Type() {
    std::string text;
    while (at < tokens.size() && tokens[at] != "," && tokens[at] != ">") {
      const std::string& token = tokens[at++];
      if (token == "<") {
        text += Arguments();
        continue;
      }
      const bool word = IsWordCharacter(token.front());
      if (word && !text.empty() && IsWordCharacter(text.back())) {
        text += ' ';
      }
      text += token;
    }
    return text;
  }

 private:
  // "<A, B>" from just after the '<' to just after its '>'.
  std::string Arguments() {
    std::vector<std::string> arguments;
    while (at < tokens.size()) {
      arguments.push_back(Type());
      if (at < tokens.size() && tokens[at++] == ">") {
        break;
      }
    }
    // A default names the first argument: std::less<Key>, std::allocator<...>.
    while (arguments.size() > 1) {
      const std::string& last = arguments.back();
      const std::string& first = arguments.front();
      const bool ofFirst =
          last == "std::less<" + first + ">" || last == "std::hash<" + first + ">" ||
          last == "std::equal_to<" + first + ">" || last == "std::char_traits<" + first + ">" ||
          last == "std::default_delete<" + first + ">";
      if (!ofFirst && last.rfind("std::allocator<", 0) != 0) {
        break;
      }
      arguments.pop_back();
    }
    std::string text = "<";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      text += (i == 0 ? "" : ", ") + arguments[i];
    }
    return text + ">";
  }

  std::vector<std::string> tokens;
  std::size_t at = 0;
};

// The standard's own names of its string types.
std::string Aliased(std::string text) {
  const std::array<std::pair<const char*, const char*>, 3> aliases = {{
      {"std::basic_string<char>", "std::string"},
      {"std::basic_string<wchar_t>", "std::wstring"},
      {"std::basic_string_view<char>", "std::string_view"},
  }};
  for (const auto& alias : aliases) {
    for (std::size_t at = text.find(alias.first); at != std::string::npos;
         at = text.find(alias.first, at)) {
      text.replace(at, std::strlen(alias.first), alias.second);
    }
  }
  return text;
}

}  // namespace

std::string ShortTypeName(const char* signature) {
  Printer printer(CommonTokens(Tokens(TypeText(signature))));
  return Aliased(printer.Type());
}

}  // namespace detail
}  // namespace zorvik
