/*
 * Checks the PBN block reader and the tag-line parser. ReadBlocks writes a text to a temporary
 * file and drains PbnBlockReader::Next, copying each block's lines out as strings. It then expects
 * no read error and can report whether a byte-order mark was seen. ParseTagLine is checked
 * directly on lines it accepts and lines it refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solve/pbn_blocks.h"
#include "solve_test_util.h"

namespace tosk {
namespace {

using solvetest::TempDir;
using solvetest::WriteFile;

std::vector<std::vector<std::string>> ReadBlocks(const std::string& text, bool* bom = nullptr) {
  TempDir dir;
  WriteFile(dir / "in.PBN", text);
  PbnBlockReader reader;
  EXPECT_TRUE(reader.Open((dir / "in.PBN").string()));
  std::vector<std::vector<std::string>> blocks;
  PbnBlock block;
  while (reader.Next(&block)) {
    blocks.emplace_back();
    for (int i = 0; i < block.lineCount(); ++i) blocks.back().emplace_back(block.Line(i));
  }
  // Next returning false ends the loop both at the end of the file and on a failure, so readError
  // is what tells the two apart.
  EXPECT_FALSE(reader.readError());
  if (bom) *bom = reader.hadByteOrderMark();
  return blocks;
}

TEST(SolvePbnBlocks, SplitsAtBlankLinesButNotInsideCommentary) {
  bool bom = false;
  // The input holds a byte-order mark, a brace inside a tag value, a commentary enclosing a blank
  // line, a run of three blank lines (one of them only space and tab), a brace after a semicolon,
  // and a last line with no line end.
  auto blocks = ReadBlocks(
      "\xEF\xBB\xBF% PBN 2.1\r\n[Event \"a{b\"]\r\n[Deal \"N:x\"]\r\n{\r\n\r\n}\r\n[Result \"\"]\r\n"
      "\r\n \t\r\n\r\n[Event \"\"]\n[Deal \"N:y\"] ; {not a comment\n\n[Event \"\"]",
      &bom);
  EXPECT_TRUE(bom);
  // The run of blank lines closes one block and yields no empty blocks between.
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], (std::vector<std::string>{"% PBN 2.1", "[Event \"a{b\"]", "[Deal \"N:x\"]", "{", "",
                                                 "}", "[Result \"\"]"}));
  // The brace after the semicolon stays part of the line and opens no commentary, so the blank
  // line after it still splits.
  EXPECT_EQ(blocks[1], (std::vector<std::string>{"[Event \"\"]", "[Deal \"N:y\"] ; {not a comment"}));
  EXPECT_EQ(blocks[2], (std::vector<std::string>{"[Event \"\"]"}));
}

// Games without the blank line between them: a game-opening tag met again
// starts the next block, so that no block holds two deals.
TEST(SolvePbnBlocks, AGameThatFollowsWithoutABlankLineStartsItsOwnBlock) {
  // Trace: the second [Board] opens block two with no blank line, and the [Deal] that follows
  // another [Deal] opens block three on its own.
  auto blocks = ReadBlocks(
      "[Board \"1\"]\n[Deal \"N:x\"]\nN C 7\n[Board \"2\"]\n[Deal \"N:y\"]\n[Deal \"N:z\"]\n");
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], (std::vector<std::string>{"[Board \"1\"]", "[Deal \"N:x\"]", "N C 7"}));
  EXPECT_EQ(blocks[1], (std::vector<std::string>{"[Board \"2\"]", "[Deal \"N:y\"]"}));
  EXPECT_EQ(blocks[2], (std::vector<std::string>{"[Deal \"N:z\"]"}));
}

TEST(SolvePbnBlocks, ReadsTagPairs) {
  PbnTag tag;
  ASSERT_TRUE(ParseTagLine("  [Deal \"N:A.K.Q.J\"]", &tag));
  EXPECT_EQ(tag.name, "Deal");
  EXPECT_EQ(tag.value, "N:A.K.Q.J");
  ASSERT_TRUE(ParseTagLine("[Event \"say \\\"hi\\\"\"]", &tag));
  // Escaped quotes stay in the value as written, backslashes included.
  EXPECT_EQ(tag.value, "say \\\"hi\\\"");
  // Refused: a line that is not bracketed, a value without quotes and a value whose quote is never
  // closed.
  EXPECT_FALSE(ParseTagLine("N NT 5", &tag));
  EXPECT_FALSE(ParseTagLine("[Deal N:x]", &tag));
  EXPECT_FALSE(ParseTagLine("[Deal \"N:x", &tag));
}

}  // namespace
}  // namespace tosk
