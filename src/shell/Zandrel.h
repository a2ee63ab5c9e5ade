// The game controller: the one object that runs the game screen. The platform
// calls its four entry points (StartUp once, InputStep once per rendered
// frame, ActivityStep once per fixed simulation step, DrawStep inside the
// drawing pass); everything else is a plain object it owns and drives from
// them. The game is organised in pages named by `tranghientai`; a page is
// changed by writing a new name there, and the fade `huquaman` darkens, swaps
// and brightens. Buttons and dialogs report through the choice slot
// `luachon`, which every activity step ends by writing "null" into.
//
// The operations live in files named for their concern. From each group of
// fields below to the file that works on it:
//   owned widgets, screen and scale, page machine  Zandrel.cpp (start-up, the
//                                                   frame cycle, the back key)
//   game progress, object kinds, the mine field    ZandrelGameplay.cpp, and
//                                                   Zandrel.cpp (new-game reset)
//   settings and persistence                       ZandrelSaveRecords.cpp (the
//                                                   two records)
//   shop state                                     ShopItems.h (the item table)
//   text images, glyph sets, renderers             ZandrelText.cpp, and
//                                                   ZandrelMessages.cpp (dialogs)
//   pictures, buttons and textures                 ZandrelStartImages.cpp (at
//                                                   start-up), ZandrelResources.cpp
//                                                   (the loaders)
//   the message box and the dialog texts           ZandrelMessages.cpp
//   banner state                                   ZandrelAds.cpp (forwarding
//                                                   to the ad controller)
//   the policy and watch-video buttons, mang       ZandrelShareGames.cpp
//   every field, for automation                    ZandrelDump.cpp
//   keyboard and gamepad focus                     ZandrelKeys.cpp (what a key
//                                                   stands for), ZandrelFocus.cpp
//                                                   (focus tables, moves, highlight)
// The page slices, one file per page: ZandrelTitlePage.cpp,
// ZandrelSettingsPage.cpp, ZandrelHelpPage.cpp, and ZandrelNoticeBoard.cpp for
// the four notice pages (the board counters chaythongbao and chaychodoi).
// Names of pages and renderer slots: PageNames.h, RendererSlots.h.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/KindTable.h"
#include "gameplay/NhanVat.h"
#include "gameplay/VatThe.h"
#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"
#include "shell/CacHam.h"
#include "shell/KeyFocus.h"
#include "shell/PageNames.h"
#include "shell/RendererSlots.h"
#include "widgets/HinhAnh.h"
#include "widgets/MBangThongBao.h"
#include "widgets/MChayAnhDong.h"
#include "widgets/MChayAnhThuong.h"
#include "widgets/MChuoiKyTuAnh.h"
#include "widgets/MGioiThieuHang.h"
#include "widgets/MHieuUngSangToi.h"
#include "widgets/TPBoChu.h"

class Zandrel : public GlyphSetSource {
public:
    Zandrel();

    // Images loaded by path are shared; composed text images belong to the
    // field that holds them and are replaced as a whole.
    using TextureRef = std::shared_ptr<Texture>;
    using SoundRef = std::shared_ptr<SoundClip>;
    using Button = std::unique_ptr<HinhAnh>;

    // The Vietnamese title-menu images sit this many cthucdon slots after the
    // English ones.
    static constexpr int kTitleMenuLanguageStride = 10;

    // --- Owned widgets and helpers (null until built) ---------------------
    std::unique_ptr<MGioiThieuHang> gthgioithieu;  // publisher intro, built in StartUp
    std::unique_ptr<MHieuUngSangToi> huquaman;     // page fade, built in StartUp
    std::unique_ptr<MBangThongBao> bangthongbao;   // the message box, built by NapBangThongBao
    // The game screen sets it: StartUp loads only what the intro's first
    // frame draws, and the rest of the start-up loading and the loaders of
    // the intro's end run one a step while the intro waits on its first
    // picture (whatever is left runs when it ends). Unset, StartUp and the
    // intro's end load everything themselves.
    bool loadDuringIntro = false;
    std::size_t nextStartLoad = 0;           // index of the next staged load to run
    CacHam dungham;                          // scaling, hit-test, drawing and store helpers
    std::unique_ptr<NhanVat> nvonglao;       // the miner, built when the intro ends
    std::unique_ptr<MChayAnhThuong> policy;  // privacy-policy picture button, built in StartUp
    std::unique_ptr<MChayAnhDong> watchad;   // animated watch-ad button of the shop, built in StartUp

    // --- Screen and scale --------------------------------------------------
    Rect ktmanhinh;    // screen descriptor: x, y = design size (640, 480); width, height = screen pixels
    Point tile;        // pixels per design unit along x and y
    int chisolop = 1;  // current input layer; 1 is the page layer, an open dialog raises it

    // --- Page machine and input --------------------------------------------
    std::string tranghientai{kIntroPage};  // current page name (PageNames.h)
    std::string trangtruocdo{
        kIntroPage};               // previous-page slot of the fade; the requested page while darkening
    std::string luachon = "rong";  // choice slot: a button's name or a dialog's result code
    bool pressEscape = false;      // the back key went down; consumed by the next activity step
    bool blammoigame = false;      // deferred: new-game reset when the title page next takes input
    bool blaydulieu = false;       // deferred: load the saved game when the title page next takes input
    int chaythongbao = 0;          // notice-board slide counter, 0..380 in steps of 10
    int chaychodoi = 0;            // notice-board wait counter; the board acts at 50
    int chaykeoman = 0;            // play-field opening, 0..220 in steps of 5
    int hienthithucdon = 0;        // 1 while the in-play menu is open
    int trangthaitamdung = 0;      // 1 while play is paused
    bool bannerShow = true;        // whether the banner was last asked to show
    // What drawing blends from: the counters that slide the notice board and
    // scroll the play page's opening, as they stood at the end of the
    // previous activity step.
    struct PreviousStep {
        int chaythongbao = 0;
        int chaykeoman = 0;
    };
    PreviousStep previous;
    bool mang = true;  // on-line features (rate prompt, policy, watch-ad)

    // --- Game progress -------------------------------------------------------
    int manchoi = 1;           // level number
    int thoigianchoi = 60;     // seconds left in the level
    int chaytg = 0;            // activity steps within the current second, 0..31
    int diadiem = 1;           // location of the level, 1..5
    double muctieu = 0;        // cumulative goal score
    int phantrammuctieu = 50;  // base percentage of the goal computation
    double diemkyluc = 500;    // high score
    double diemsoluu = 500;    // score read from the saved game, for the miner
    int sophaoluu = 0;         // dynamite count read from the saved game, for the miner
    int soluongvatthe = 0;     // number of objects in the level
    std::vector<std::shared_ptr<VatThe>> mangvatthe;  // the objects of the level
    std::shared_ptr<VatThe> vtngaunhien;              // scratch object used while placing
    // Per object kind, indexed by kind number - 1 (the kind table's suffix
    // names them): the kind's shared images (vt + suffix) and its frame
    // rectangle (bo + suffix), whose size is the kind's size and whose
    // position the candidate generator overwrites.
    std::array<std::shared_ptr<const TextureList>, kKindCount> vtloaivatthe;
    std::array<Rect, kKindCount> boloaivatthe;

    // --- Settings and persistence --------------------------------------------
    std::string phienbangame = "Brisquen 1.0.1.1";  // version text on the help page
    std::string ngonngu = "english";                // language: "english" or "tiengviet"
    float kichthuocam = 0.5f;                       // volume of every sound, 0..1; 0 while muted
    float amhientai = 0.5f;                         // volume chosen on the settings page
    int nhacquangcao = 1;                           // 1 while the rate prompt is still due
    int solansudung = 0;                            // launches, counted up to 9
    int solandungdenhac = 5;                        // launch count from which the rate prompt appears
    double maluucaidat = 0;                         // the settings record as read
    std::string tepluucaidat = "luucaidat.bmt";     // store key of the settings record
    std::string tepluutrochoi = "luutrochoi.bmt";   // store key of the saved-game record

    // --- Shop state ------------------------------------------------------------
    int tienhoamayman = 0;        // price: luck flower
    int tienphao = 0;             // price: dynamite
    int tiendonghothoigian = 0;   // price: time clock
    int tiendaykeothan = 0;       // price: strong rope
    int tiennuocruavang = 0;      // price: gold wash
    int tiennuocruakimcuong = 0;  // price: diamond wash
    int tiensachsuutap = 0;       // price: collection book
    int hthoamayman = 0;          // offer state, luck flower: 0 not offered, 1 offered, 2 bought
    int htphao = 0;               // offer state, dynamite
    int htdonghothoigian = 0;     // offer state, time clock
    int htdaykeothan = 0;         // offer state, strong rope
    int htnuocruavang = 0;        // offer state, gold wash
    int htnuocruakimcuong = 0;    // offer state, diamond wash
    int htsachsuutap = 0;         // offer state, collection book
    int tinhtrangmuaban = 0;      // shop talk state
    std::string ttVatPhamNow;     // item described now
    std::string ttVatPhamOld;     // item described before

    // --- Text images and texts -------------------------------------------------
    TextureRef anhcauhoithoai;             // shopkeeper's speech
    TextureRef anhthongtinvatpham;         // item description in the shop
    TextureRef anhdiemsonhanvat;           // money in the shop
    TextureRef anhsomanchoi;               // level label in the shop
    TextureRef anhchuthongbao;             // notice-board text
    std::string noidungthongbao = "null";  // source of the notice text
    std::array<TextureRef, 2> dsanhbtb;    // the dialog's image list: title, body
    TextureRef anhtdbtb;                   // title image of the open dialog
    TextureRef anhndbtb;                   // body image of the open dialog
    // Shopkeeper lines and notice titles, English then Vietnamese.
    std::string cauhoithoaita1 = "How can i help you?";           // greeting
    std::string cauhoithoaita2 = "What do you want to buy?";      // greeting
    std::string cauhoithoaita3 = "You should equip items!";       // greeting
    std::string cauhoithoaita4 = "Good luck!";                    // farewell
    std::string cauhoithoaita5 = "Good day!";                     // farewell
    std::string cauhoithoaita6 = "Goodbye!";                      // farewell
    std::string cauhoithoaita7 = "You don't have enough money!";  // a purchase fails
    std::string tenthongbaota1 = "HIGH SCORES";                   // high-score page title
    std::string tenthongbaota2 = "INTENT";                        // goal announcement title
    std::string tenthongbaota3 = "COMPLETE";                      // level-won title
    std::string tenthongbaota4 = "FAILED";                        // level-lost title
    std::string cauhoithoaitv1 = "Tôi có thể giúp gì cho bạn?";
    std::string cauhoithoaitv2 = "Bạn cần trang bị những gì?";
    std::string cauhoithoaitv3 = "Bạn nên trang bị các vật phẩm!";
    std::string cauhoithoaitv4 = "Chúc may mắn!";
    std::string cauhoithoaitv5 = "Một ngày tốt lành!";
    std::string cauhoithoaitv6 = "Tạm biệt!";
    std::string cauhoithoaitv7 = "Bạn không đủ tiền!";
    std::string tenthongbaotv1 = "ĐIỂM KỶ LỤC";
    std::string tenthongbaotv2 = "MỤC TIÊU";
    std::string tenthongbaotv3 = "HOÀN THÀNH";
    std::string tenthongbaotv4 = "THẤT BẠI";
    TextureRef adiemtientrinh;                  // HUD: score and goal
    TextureRef adiemmanchoi;                    // HUD: level number
    TextureRef athoigianchoi;                   // HUD: seconds left
    TextureRef asophaono;                       // HUD: dynamite count
    TextureRef achuphienban;                    // version line
    std::string scdiemtientrinh;                // score-and-goal string last rendered (change detector)
    int scsophao = 0;                           // dynamite count last rendered (change detector)
    int slbokytu = kRendererSlotCount;          // number of bitmap-text renderers
    std::vector<MChuoiKyTuAnh> bokytu;          // the bitmap-text renderers, slots 0..13, built once
    std::unique_ptr<TPBoChu> laybochu;          // font tables and renderer factory, built with bokytu
    std::vector<TextureRef> bkttahomas20none;   // glyph set, 20 px, no outline
    std::vector<TextureRef> bkttahomas24black;  // glyph set, 24 px, black outline
    std::vector<TextureRef> bkttahomas30none;   // glyph set, 30 px, no outline
    std::vector<TextureRef> bkttahomas40black;  // glyph set, 40 px, black outline

    // --- Resources: pictures and buttons ------------------------------------
    // Built by the image loader.
    Button hanendau;           // title page background
    Button hanencaidat;        // settings page background
    Button hatrogiupchoie;     // help page, English
    Button hatrogiupchoiv;     // help page, Vietnamese
    Button haquaybanhang;      // shop background
    Button hamdbienca;         // surface picture: sea
    Button hamddongbang;       // surface picture: ice field
    Button hamdrungnui;        // surface picture: mountain forest
    Button hamdsamac;          // surface picture: desert
    Button hamdthaonguyen;     // surface picture: grassland
    Button haldbienca;         // underground picture: sea
    Button halddongbang;       // underground picture: ice field
    Button haldrungnui;        // underground picture: mountain forest
    Button haldsamac;          // underground picture: desert
    Button haldthaonguyen;     // underground picture: grassland
    Button hahoamayman;        // shop item: luck flower
    Button haphao;             // shop item: dynamite
    Button haphaosanchoi;      // in-play dynamite button
    Button hadonghothoigian;   // shop item: time clock
    Button hadaykeothan;       // shop item: strong rope
    Button hanuocruavang;      // shop item: gold wash
    Button hanuocruakimcuong;  // shop item: diamond wash
    Button hasachsuutap;       // shop item: collection book
    Button hanenhoithoai;      // shopkeeper's speech bubble
    Button habangthongbao;     // notice board
    Button habangthucdon;      // in-play menu board
    Button haamthanh;          // settings: loudspeaker picture
    Button hathanhamthanh;     // settings: volume bar
    Button hatroamthanh;       // settings: volume marker
    Button hathanhdiem;        // play page: score panel
    Button habangthongso;      // play page: status panel
    Button hachuenglish;       // settings: English choice
    Button hachutiengviet;     // settings: Vietnamese choice
    Button haquaylai;          // back arrow
    Button hatieptuc;          // forward arrow
    Button hadaquyg;           // gem mark, green
    Button hadaquyy;           // gem mark, yellow
    Button hadaquyb;           // gem mark, blue
    Button hadaquyr;           // gem mark, red
    // Built by the language loader.
    Button hatengame;      // title image
    Button hachoi;         // title menu: play
    Button hadiemcao;      // title menu: high score
    Button hacaidat;       // title menu: settings
    Button hatrogiup;      // title menu: help
    Button hathoat;        // title menu: exit
    Button hadanhgia;      // rate button
    Button hatencuahang;   // shop title
    Button hathoatvaluu;   // shop: leave
    Button hachoimoi;      // in-play menu: new game
    Button haluuvathoat;   // in-play menu: save and exit
    Button hatieptucchoi;  // in-play menu: continue
    Button hadautich;      // tick beside the chosen language
    // Built by the option loader.
    Button hadungchoi;   // in-play menu button
    Button hadungtiep;   // pause toggle
    Button habattatam;   // sound toggle
    Button hanensophao;  // backing of the dynamite count

    // --- Resources: textures -------------------------------------------------
    TextureRef nenbtb;                       // message box background
    std::array<TextureRef, 8> nutbtb;        // message box buttons: Vietnamese 0..3, English 4..7
    TextureRef anhdautich;                   // tick mark of the chosen language
    TextureRef anhdunglait;                  // menu button, idle
    TextureRef anhdunglais;                  // menu button, selected
    TextureRef anhbatam;                     // sound toggle, sound on
    TextureRef anhtatam;                     // sound toggle, sound off
    TextureRef anhtamdung;                   // pause toggle, running
    TextureRef anhchoitiep;                  // pause toggle, paused
    TextureRef anhnensophao;                 // backing of the dynamite count
    std::array<TextureRef, 2> czandrel;      // title image, English and Vietnamese
    std::array<TextureRef, 20> cthucdon;     // title menu images: English slots 0..9, Vietnamese 10..19
    std::array<TextureRef, 2> cdanhgia;      // rate button
    std::array<TextureRef, 2> ccuahang;      // shop title
    std::array<TextureRef, 2> cthoatvaluu;   // shop's leave button
    std::array<TextureRef, 2> cchoimoi;      // in-play menu: new game
    std::array<TextureRef, 2> cluuvathoat;   // in-play menu: save and exit
    std::array<TextureRef, 2> ctieptucchoi;  // in-play menu: continue

    // --- Resources: sounds -----------------------------------------------------
    SoundRef amchon;      // select sound of buttons
    SoundRef amcanhbao;   // the shop refuses a purchase
    SoundRef amantien;    // the miner scores
    SoundRef amgaptrung;  // the hook catches; a purchase succeeds
    SoundRef amphongday;  // the rope goes out
    SoundRef amkeoday;    // the rope is reeled in
    SoundRef amphaono;    // the in-play dynamite button fires
    SoundRef ambomno;     // a dynamite blast reaches the objects
    SoundRef ammuctieu;   // a notice board starts to slide
    SoundRef ambosuutap;  // the collection book pays out

    // --- Keyboard and gamepad (ZandrelKeys.cpp, ZandrelFocus.cpp) ------------
    KeyFocus focus;  // where the arrows' focus rests, and whether it is drawn
    // The input step's keys and gamepad buttons: moves the focus, raises the
    // back key for the gamepad's B, and answers the tap (screen pixels,
    // origin bottom-left) that a key stands for this frame, if any.
    std::optional<Point> TakeKeys();
    // Starts the focus over on the first button of a page (or dialog) that
    // has just come up.
    void FollowFocusPage();
    // Moves the focus one step in the direction (dx, dy); the first key only
    // shows it.
    void MoveFocus(int dx, int dy);
    // The focused button's design rectangle and name ("null" with none).
    std::optional<Rect> FocusedArea() const;
    std::string_view FocusedName() const;
    // Draws the focus highlight, once a key has shown it.
    void DrawFocus();
    // Whether the rate button is offered: on-line features on and the game
    // launched at least solandungdenhac times.
    bool RateButtonShown() const;

    // --- Entry points ------------------------------------------------------------
    void StartUp();
    void InputStep();
    void ActivityStep();
    void DrawStep();

    // --- Operations ----------------------------------------------------------------
    // As every activity step begins: what moves continuously (the miner, the
    // objects, the dialog, the board and opening counters) keeps its values
    // as the previous step's, which drawing blends from (Platform.h's step
    // blend). Whatever the step leaves unmoved is then drawn as it stands.
    void KeepPreviousStep();
    // New-game reset: high score kept, score 500, no dynamite, goal 0, level 1.
    void LamMoiTroChoi();
    // Shows the banner on the title and play pages and hides it elsewhere,
    // asking only when the wanted state changes.
    void CheckBanner();
    void ShowBannerAd();
    void HideBannerAd();
    // The call scheduled by StartUp: asks for an interstitial.
    void ShowInterStart();
    void ShowInterAd();

    // Object kinds, level set-up and the mine field (ZandrelGameplay.cpp).
    // Loads the images of the 35 kinds and sets each kind's frame rectangle
    // from its first image (a kind without one gets a size from its hit point).
    void NapVatThe();
    // Makes one candidate object of a random unlocked kind at a random place
    // in the field and keeps it in vtngaunhien.
    void NgauNhienVatThe();
    // Fills the object list for the current level without overlaps, sorts it
    // by bottom edge and raises the goal by the level's shares.
    void NapManChoi();
    // Builds the miner with its images, renderers 11 and 2, the saved score
    // and the saved dynamite count (part of the image loading).
    void BuildMiner();
    // While the rope goes out: catches the first present object in list order
    // that the hook box overlaps and that lies below the surface line.
    // Answers whether one was caught.
    bool HookHitTest();
    // After a keg was hooked: removes every object overlapping the blast
    // square around it and plays the blast sound.
    void ApplyKegBlast();
    // The surface and underground pictures of location `diadiem`; both null
    // for a number outside 1..5 or before the pictures are built.
    struct LocationPictures {
        HinhAnh* upper;
        HinhAnh* lower;
    };
    LocationPictures CurrentLocation() const;

    // Resources and layout (ZandrelResources.cpp).
    // Loads the ten sounds into their fields.
    void NapAmThanh();
    // Builds the page pictures and buttons in their order, the miner after
    // the in-play menu board, and ends with NapTuyChinh (which places the
    // sound-level marker). Needs the renderers and the sounds.
    void NapHinhAnh();
    // Rebuilds the buttons that follow the language (their selection and
    // blink start again from idle), the tick beside the chosen language, and
    // passes the language to the miner.
    void NapNgonNgu();
    // Rebuilds the in-play option buttons and the dynamite-count backing;
    // play is running again and the sound back at the chosen volume, with the
    // sound-level marker over it.
    void NapTuyChinh();
    // Moves the sound-level marker over the volume bar's slot of kichthuocam.
    void PlaceSoundMarker();
    // 0 for English, 1 for Vietnamese: the slot of every two-image language array.
    int LanguageIndex() const;

    // Save records (ZandrelSaveRecords.cpp).
    // Writes the saved game (level, the miner's money, goal, the miner's
    // dynamite, high score) and the settings code with the reminder flag
    // `nhaclaiquangcao`; each write is flushed to the store at once.
    void LuuTruDuLieu(int nhaclaiquangcao);
    // Reads both records; each part falls back to its defaults on its own
    // when malformed. Hands the money and dynamite to the miner if it exists
    // and puts the sound-level marker over the volume read.
    void LayDuLieuLuu();
    // The number's text with "," between groups of three digits: 1234567
    // gives "1,234,567".
    std::string ChuanHoaDiemSo(double diemsogoc) const;

    // The outside-link buttons of the title page and the shop
    // (ZandrelShareGames.cpp): the privacy-policy button everywhere but the
    // shop, the watch-video button in the shop while an item is on offer.
    void CatchInputShareGames();
    void HoatDongShareGames();
    void HienThiShareGames();
    // The rewarded video's grant, called by the ad controller: every item on
    // offer is taken for free (dynamite only up to 99 sticks).
    void RewardVideo();

    // The shop (ZandrelShop.cpp).
    // Opens the shop for the coming level: saves the game, composes the money
    // and level texts, draws the offers, their prices and the next location,
    // greets, and asks for an interstitial. The caller then shows the page.
    void NapVatPham();
    // Moves the surface picture of location `diadiem` to where the shop shows
    // it as its background.
    void NapNenMuaBan();
    // Whether at least one item is on offer and not yet bought.
    bool IsHaveItem() const;

    // Messages (ZandrelMessages.cpp).
    // Builds a new message box with the dialog buttons of the current
    // language, replacing the old one.
    void NapBangThongBao();
    // Opens a dialog: code `mabang`, title and body composed with renderers
    // 12 and 13, a confirm button when `laygiatri`, the answer at the tap
    // when `kichhoatnhanh`, `rongbang` design units wide (0: the body's
    // width). Has no effect while a dialog shows.
    void BatThongBao(std::string_view mabang, std::string_view tieude, std::string_view noidung,
                     bool laygiatri, bool kichhoatnhanh, int rongbang);
    // Opens the rating dialog "btbcddanhgiagame" and clears nhacquangcao, so
    // that the prompt is not offered again.
    void ThongBaoDanhGia();
    // Opens the exit dialog "btbthoat" in the current language.
    void OpenExitDialog();

    // Writes the controller's fields, named as in the code, into `state`.
    void DumpState(nlohmann::json& state) const;

    // The notice board of the high-score, goal, won and lost pages
    // (ZandrelNoticeBoard.cpp). Opens the notice of the notice page `page`:
    // composes its text and text image, puts the board back above the screen
    // and asks for the page. A page that shows no notice is ignored.
    void OpenNotice(std::string_view page);
    // Both board counters back to 0 and the board above the screen.
    void LamMoiBangThongBao();

    // HUD text images (ZandrelText.cpp).
    // Loads the four glyph sets, creates laybochu and fills the fourteen
    // renderer slots of bokytu (built once: the miner keeps pointers to two).
    void NapCacBoKyTu();
    // The glyph set of `font` (bkttahomas20none and its three siblings), for laybochu.
    const std::vector<TextureRef>& GlyphImages(BitmapFont font) const override;
    // Each rebuilds one text image from the current value; nothing happens
    // before the renderers exist (or, for the miner's values, without a miner).
    void VeAnhChuPhienBan();    // achuphienban: the version line, gold
    void VeAnhDiemTienTrinh();  // adiemtientrinh: score "/" goal, gold when reached, else green
    void VeAnhDiemManChoi();    // adiemmanchoi: the level number, gold
    void VeAnhThoGianChoi();    // athoigianchoi: the seconds left, coloured by what is left
    void VeAnhSoPhaoNo();       // asophaono: the miner's dynamite count, red
    // Rebuilds every text image from its renderer's last request; each
    // attempt is guarded on its own and one with nothing to repeat is skipped.
    void NapLaiAnhChuoiKyTu();
    // The score-and-goal string: the miner's score, "/", the goal (empty
    // without a miner).
    std::string ScoreGoalText() const;
    // The play step's change caches: rebuilds adiemtientrinh when the
    // score-and-goal string differs from scdiemtientrinh, then asophaono when
    // the dynamite count differs from scsophao. Allocates nothing while both
    // stay the same.
    void RefreshChangedHudText();
    // The design width at which the play page draws adiemtientrinh: the
    // image's pixel width, or 155 when that is 156 or more (0 without image).
    int ScoreGoalDrawWidth() const;

    // The level flow (ZandrelLevelPages.cpp, ZandrelPlayPage.cpp).
    // The level start, run by the shop's continue button: 60 seconds (75
    // with a time clock bought), the level's objects and goal, then the goal
    // notice.
    void StartLevel();
    // Time up: the clock back to 60 seconds and the won notice when the
    // score has reached the goal, else the lost notice.
    void EndLevel();
    // The notice actions: the goal opens the play field; a won level leads
    // to the next level's shop; a lost one to the title page holding the
    // saved game.
    void EndGoalNotice();
    void EndWonNotice();
    void EndLostNotice();
    // Moves the location's surface picture to y = -scrolled and its
    // underground picture 350 below it.
    void PlaceLocation(int scrolled);
    // The in-play dynamite button and its count's backing beside the miner.
    void PlaceDynamiteButton();
    // The play page's sub-state: "opening", "running", "paused" or "menu".
    std::string_view PlaySubState() const;
    // The share of the goal the score has reached; 1 for a goal of 0.
    double ProgressShare() const;

private:
    // What a page does in the three per-frame steps and on the back key; a
    // null entry means the page does nothing there.
    struct PageSlice {
        std::string_view name;
        void (Zandrel::*input)();
        void (Zandrel::*activity)();
        void (Zandrel::*draw)();
        void (Zandrel::*backKey)();
        // On a notice page: what the page does once its board has waited.
        void (Zandrel::*noticeAction)();
    };
    // The slice of the page `name`, or null for a name no page has.
    static const PageSlice* FindPage(std::string_view name);
    // Runs the member `part` of the current page's slice, when it has one.
    void RunPagePart(void (Zandrel::*PageSlice::*part)());

    // StartUp step 4: the screen size in landscape order, `ktmanhinh` and `tile`.
    void MeasureScreen();
    // StartUp step 6: the intro's frames, background and sound.
    void BuildIntro();
    // StartUp step 8: the dialog, tick, language, title-menu and option images.
    void LoadStartImages();
    // StartUp step 10: the watch-ad and policy picture buttons.
    void BuildOutsideLinkButtons();
    // The intro's frames after its first one (BuildIntro loads only what its
    // first frame draws).
    void LoadIntroFrames();
    // StartUp steps 9 and 10.
    void BuildDialogAndLinks();
    // The staged loads, in order: the first kStartUpLoads are StartUp's own,
    // the others the loaders of the intro's end.
    static constexpr std::size_t kStartUpLoads = 4;
    static const std::array<void (Zandrel::*)(), 8> kStartLoads;
    // Runs the next of the staged loads, if one is left.
    void RunNextStartLoad();
    // Runs every staged load still left, up to `end` (an index of kStartLoads).
    void RunStartLoadsUpTo(std::size_t end);
    // Releases the intro's pictures once the title page has replaced it.
    void ReleaseIntroPictures();
    // The two halves of LayDuLieuLuu.
    void ReadSavedGame();
    void ReadSettings();
    // Whether the message box shows a dialog.
    bool DialogShown() const;
    // Whether the page is the shop.
    bool InShop() const;

    // The intro page.
    void CatchInputGioiThieu();
    // Runs the intro and, when it ends, loads the rest of the game and asks
    // for the title page.
    void HoatDongGioiThieu();
    void HienThiGioiThieu();
    // The title page (ZandrelTitlePage.cpp).
    void CatchInputTrangDau();
    void HoatDongTrangDau();
    void HienThiTrangDau();
    // Whether the exit button offers the rate prompt instead of the exit
    // dialog: the rate button is offered and the prompt is still due.
    bool RatePromptDue() const;
    // The exit button: the rate prompt when due, else the exit dialog.
    void AskToExit();

    // The settings page (ZandrelSettingsPage.cpp).
    void CatchInputTrangCaiDat();
    void HoatDongTrangCaiDat();
    void HienThiTrangCaiDat();
    // A press on a slot of the volume bar sets the volume of that slot and
    // plays the select sound at it; a press elsewhere changes nothing.
    void PickVolume();
    // Makes `language` the game's language and rebuilds what shows it.
    void ChooseLanguage(std::string_view language);

    // The help page (ZandrelHelpPage.cpp).
    void CatchInputTrangTroGiup();
    void HoatDongTrangTroGiup();
    void HienThiTrangTroGiup();

    // The notice board's activity step: the slide, the wait, then the
    // page's notice action, once.
    void HoatDongBangThongBao();
    void HienThiBangThongBao();
    // The high-score page's notice action: back to the title page.
    void EndHighScoreNotice();

    // The shop page: its input, its activity and its drawing; the activity
    // acts on what reached the choice slot, and leaving by the exit button
    // (or the back key) goes to the title page with the high score raised.
    void CatchInputMuaBan();
    void HoatDongMuaBan();
    void HienThiMuaBan();
    void ActOnShopChoice();
    void LeaveShopForTitle();

    // The back key, handled by the activity step, per page.
    void HandleBackKey();
    void BackKeyTrangDau();
    void BackKeyTrangDiemCao();
    void BackKeyTrangPhu();
    void BackKeyTrangMuaBan();
    void BackKeyTrangSanChoi();

    // The play page: the opening, then the running field, pause and the
    // in-play menu.
    void CatchInputSanChoi();
    void HoatDongSanChoi();
    void HienThiSanChoi();
    // One step of the opening scroll.
    void ScrollOpening();
    // One step with the in-play menu open: its three buttons and their reports.
    void RunInPlayMenu();
    // New game or save and exit: the menu closes, the deferred reset is set
    // and the title page is asked for.
    void LeavePlayFromMenu();
    // The sound, pause and menu buttons' reports, first match only.
    void TakeOptionResult();
    // The dynamite button follows the miner, blinks and, on its report,
    // spends a stick.
    void RunDynamiteButton();
    // One step of the level clock, ending the level at 0.
    void CountLevelClock();
    void DrawProgressBar();
    // Draws a HUD text image into a design rectangle, when it exists.
    void DrawHudImage(const TextureRef& image, const Rect& design) const;
};
