// The eight base file names of the file utility.
#pragma once
#include <string>

namespace tosk {

struct FileUtilityNames {
  std::string pbnInput = "ZORpbn1";
  std::string convertOutput = "ZORpdd1";
  std::string input3 = "ZORgdd2";
  std::string output3 = "ZORpdd2";
  std::string input2 = "ZORpdd1";
  std::string addTo = "ZORmergepdd";
  std::string input1 = "ZORpbn4";
  std::string output1 = "ZORgdd4";
};

}  // namespace tosk
