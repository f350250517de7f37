#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <initializer_list>
#include <string>

namespace testsupport {

// Reads a board from XML text as the game would; printed receives what the reading said.
template <typename Board>
bool ReadBoard(Board& board, const std::string& xml, std::string* printed = nullptr)
{
    pugi::xml_document document;
    document.load_string(xml.c_str());
    testing::internal::CaptureStdout();
    const bool ok = board.Read(document.document_element(), "test.xml");
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    return ok;
}

// One bad board: whether it can still be played and what the reading must say.
struct SBadBoard {
    const char* name;
    std::string xml;
    bool playable;
    const char* message;
};

// Reads each board, checks the verdict and the message, and hands the board to check.
template <typename Board, typename Check>
void ExpectReported(std::initializer_list<SBadBoard> cases, Check check)
{
    for (const SBadBoard& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        std::string printed;
        EXPECT_EQ(ReadBoard(board, c.xml, &printed), c.playable);
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        check(board);
    }
}

} // namespace testsupport
