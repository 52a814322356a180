// The one table of placeholder art: every atlas entry and picture the screens
// use, with its size. The shared pieces are in ArtTable.cpp; each group of
// screens keeps its rows in a file of its own under art/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Look {
    CardBg,       // white face with a soft edge
    CardSmallBg,  // the small face
    BigPicture,   // frame i: the rank of value i + 2; 12 and 13 the two aces' signs
    SmallValue,   // frame i: the rank of value i + 2
    SuitSign,     // frame i: hearts, diamonds, clubs, spades
    CardBack,     // frame i: the back of saloon s(i + 1)
    SelectFrame,  // an outline around a card
    CardSlot,     // the empty place of a deck on the table
    Mascot,       // frame i: the joker's mascot, waving
    Smoke,        // frame i: a puff of smoke, growing
    Button,       // rounded, coloured, labelled
    Panel,        // rounded frame for nine-slice use
    Icon,         // a disc with a sign
    Bar,          // a progress bar or its track
    Background,   // a full-screen gradient with a title
    Spinner,      // frame i: a ring of dots turned by i steps
    Portrait,     // a head and shoulders on a coloured square: the packaged photos
    Flag,         // three bands in colours drawn from the label, the label across them
    SideFrame,    // frame i: an avatar frame of a side: the player's on the right, the
                  // opponent's on the left (another colour), the player's on the left
};

struct ArtEntry {
    // Atlases: the atlas's path below assets/ without extension, written as
    // .png and .xml. Pictures: the picture's path without extension, written
    // as .png, or with the extension ".jpg" for a JPEG.
    std::string file;
    // The sub-texture name in an atlas (frames get 0000, 0001 ... appended);
    // empty for a picture.
    std::string name;
    int width;
    int height;
    int frames;
    Look look;
    std::uint32_t color;  // 0xAARRGGBB
    std::string label;
};

// The rows of each group; artTable() joins them in this order.
std::vector<ArtEntry> baseArt();
std::vector<ArtEntry> gameArt();        // art/GameArt.cpp: the card table and the game screen
std::vector<ArtEntry> lobbyArt();       // art/LobbyArt.cpp: the lobby and match screens
std::vector<ArtEntry> shopArt();        // art/ShopArt.cpp: shops, results and boards
std::vector<ArtEntry> tournamentArt();  // art/TournamentArt.cpp: bracket, challenges, invitations
std::vector<ArtEntry> boardsArt();    // art/BoardsArt.cpp: boards, cross-promotion, newcomer offer
std::vector<ArtEntry> picturesArt();  // art/PicturesArt.cpp: packaged photos and country flags

const std::vector<ArtEntry>& artTable();

}  // namespace assetgen
