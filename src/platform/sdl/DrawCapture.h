// The writer of a draw capture: for the frames it is asked to capture, every
// call the SDL backend makes to draw the frame, as lines of text, so that a
// bare SDL2 program can replay the frame with the same calls (the
// benchmark's floor, bench/BareSdl.cpp). Made by the SDL backend only when
// the run asks for a capture (--capture-draws FILE); nothing of it runs
// otherwise.
//
// The file, one line per record, numbers as the backend passed them:
//
//   zandrel-draws 1 ASSETSDIR                  first line, with the assets folder read
//   picture ID asset PATH DENSITY W H          a loaded picture: its resource path and density
//   picture ID pixels FILE W H                 a composed one (text, a fade): its pixels in FILE,
//                                              a PNG beside the capture, named relative to it
//   frame N W H SCREENSHOT                     a frame of W x H begins; SCREENSHOT is the PNG
//                                              of the frame as the game drew it
//   clear R G B A                              the frame is cleared to that colour, before its
//                                              draws (the backend may clear only what its first
//                                              draws leave, after them: the same pixels)
//   clip X Y W H | clip none                   the clip rectangle from here on
//   copy ID BLEND FILTER R G B A SX SY SW SH DX DY DW DH
//                                              the picture's source rectangle (pixels) drawn
//                                              to the destination rectangle (frame pixels);
//                                              BLEND none or blend, FILTER nearest or linear,
//                                              R G B A the colour and alpha modulation
//   quad ID BLEND FILTER then 4 times X Y R G B A U V
//                                              two triangles (corners 0 1 2 and 0 2 3)
//   end                                        the frame is complete
//
// A picture line comes before the first draw of it. A loaded picture is
// known by its file; a composed one by its size and a hash of its pixels, so
// that each new content gets a line and a file of its own.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;
class Texture;

class DrawCapture {
public:
    // Writes to `file`; the pictures are loaded from `assetsDir`.
    DrawCapture(const std::string& file, const std::string& assetsDir);
    // Whether the file could be opened and everything so far written.
    bool good() const { return out_.good(); }
    const std::string& file() const { return file_; }

    // From the next frame on, every `interval`th frame is captured (0: none).
    void CaptureEvery(int interval) {
        interval_ = interval;
        framesSince_ = 0;
    }
    // Whether the frame being drawn is captured.
    bool capturing() const { return capturing_; }
    // A frame of `width` x `height` pixels begins: captured if asked for.
    void BeginFrame(int width, int height);
    // The file the frame's own picture is to be saved in (the backend
    // writes it), and the end of the frame.
    std::string FramePictureFile() const;
    void EndFrame();

    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void Clip(const SDL_Rect* clip);
    // `handle` is what the backend draws `texture` through: its scale mode
    // and modulation are read from it. `blended` is how the picture is
    // drawn as a whole: the backend may draw a picture's opaque rows through
    // an unblended texture, which gives the same pixels as blending them.
    void Copy(const Texture& texture, SDL_Texture* handle, bool blended, const SDL_FRect& target);
    void Quad(const Texture& texture, SDL_Texture* handle, bool blended, const SDL_Vertex (&vertices)[4]);

private:
    // The picture's id, its line written first when it is new or changed.
    int PictureId(const Texture& texture);
    void DrawHead(const char* what, const Texture& texture, SDL_Texture* handle, bool blended);

    std::string file_;
    std::ofstream out_;
    std::ostringstream frame_;  // the captured frame's records after its clear, written at its end
    bool cleared_ = false;      // the captured frame is cleared, to `clear_`
    std::uint8_t clear_[4] = {0, 0, 0, 0};
    int interval_ = 0;
    int framesSince_ = 0;  // frames begun since the interval was set
    bool capturing_ = false;
    int frames_ = 0;
    int nextPicture_ = 1;
    std::map<std::string, int> loaded_;                            // the ids of loaded pictures, by file
    std::map<std::tuple<int, int, std::uint64_t>, int> composed_;  // by size and pixel hash
    bool clipKnown_ = false;  // a clip line has been written in this frame
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};
};
