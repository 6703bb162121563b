// Program start, shared by the program's entry and the tools that start the window the
// same way (screenshots, start-up benchmark): application title and window font.
#pragma once

namespace qinghe {

// After the QApplication exists: the application title "青禾生辰八字取名软件", the window
// font for every window of the program, and numbers in the C locale whatever the user's.
void SetUpApplication();

}  // namespace qinghe
