#include "platform/ui/ui_renderer.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <future>
#include <system_error>

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/ui_fonts.hpp"
#include "platform/ui/ui_overlays.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/ui/ui_sdl_input.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {

// ImGui's backend keeps its font atlas as four channels of which three are always white, and
// the atlas builder keeps the fonts' files and both CPU copies of the atlas for good: about
// 45 MB of the game's memory for text. Here the backend is handed a one-pixel stand-in, the
// atlas is put into its texture as one channel read back as white plus coverage, and
// everything on the CPU side is freed. The atlas is never built again: a new GL context gets a
// new UiRenderer, which bakes its own.
bool createSlimFontTexture(ImFontAtlas& atlas) {
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height); // baked already: no work
    if (!coverage)
        return ImGui_ImplOpenGL3_CreateDeviceObjects();
    atlas.ClearInputData();
    static unsigned int white = 0xffffffffu;
    atlas.TexPixelsRGBA32 = &white; // read, never freed, by the backend's upload
    atlas.TexWidth = atlas.TexHeight = 1;
    const bool created = ImGui_ImplOpenGL3_CreateDeviceObjects();
    atlas.TexPixelsRGBA32 = nullptr;
    atlas.TexWidth = width;
    atlas.TexHeight = height;
    if (created) {
        GLint previous = 0, alignment = 4;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID)));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     coverage);
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    atlas.ClearTexData();
    return created;
}

struct BakedFonts {
    std::unique_ptr<ImFontAtlas> atlas;
    std::unique_ptr<UiFonts> fonts;
    std::string warning;
};

// Reads the faces and rasterises the atlas: CPU work alone, no ImGui context needed.
BakedFonts bakeFonts() {
    BakedFonts baked;
    baked.atlas = std::make_unique<ImFontAtlas>();
    baked.fonts = std::make_unique<UiFonts>();
    baked.fonts->load(*baked.atlas, &baked.warning);
    // GL 3.3 takes any height; rounding it up to a power of two would only add empty rows.
    baked.atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    baked.atlas->GetTexDataAsAlpha8(&coverage, &width, &height);
    return baked;
}

std::future<BakedFonts>& prefetchedFonts() {
    static std::future<BakedFonts> baking;
    return baking;
}

} // namespace

void UiRenderer::prefetchFonts() {
    if (prefetchedFonts().valid())
        return;
    try {
        prefetchedFonts() = std::async(std::launch::async, bakeFonts);
    } catch (const std::system_error&) {
        // No thread to be had: init() bakes them itself.
    }
}

UiRenderer::UiRenderer(Engine& engine) : engine_(engine), console_(engine.console()) {}

UiRenderer::~UiRenderer() {
    shutdown();
}

UiInteraction& UiRenderer::interaction() {
    return engine_.service<UiSystem>().interaction();
}

bool UiRenderer::init(std::string* error) {
    if (context_)
        return true;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    BakedFonts baked;
    if (prefetchedFonts().valid()) {
        try {
            baked = prefetchedFonts().get();
        } catch (const std::exception&) {
            baked = {}; // baked again below
        }
    }
    if (!baked.atlas)
        baked = bakeFonts();
    atlas_ = std::move(baked.atlas);
    fonts_ = std::move(baked.fonts);
    context_ = ImGui::CreateContext(atlas_.get());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the game
    io.LogFilename = nullptr;
    if (!baked.warning.empty())
        logLine("ui: " + baked.warning + "text uses the built-in font");
    const bool backend = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backend || !createSlimFontTexture(*io.Fonts)) {
        if (backend)
            ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        fonts_.reset();
        atlas_.reset();
        ImGui::SetCurrentContext(previous);
        if (error)
            *error = "ImGui's OpenGL 3 backend could not start (no GL 3.3 functions)";
        return false;
    }
    return true;
}

void UiRenderer::shutdown() {
    if (!context_)
        return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    fonts_.reset();
    atlas_.reset();
}

bool UiRenderer::handleEvent(const SDL_Event& e) {
    UiEventSpace space;
    space.drawableSize = lastWindow_;
    if (window_) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        if (w > 0 && h > 0 && dw > 0 && dh > 0) {
            space.pixelsPerPoint = glm::vec2(dw, dh) / glm::vec2(w, h);
            space.drawableSize = glm::vec2(dw, dh);
        }
    }
    const bool taken = routeUiEvent(e, engine_.scene(), interaction(), &console_, space);
    updateTextInput();
    return taken;
}

void UiRenderer::updateTextInput() {
    if (!window_)
        return;
    const bool wanted = console_.isOpen() || interaction().focusedField() != nullptr;
    if (wanted == textInputOn_)
        return;
    textInputOn_ = wanted;
    if (wanted)
        SDL_StartTextInput(); // brings up the on-screen keyboard on touch devices
    else
        SDL_StopTextInput();
}

bool UiRenderer::beginFrame(glm::vec2 windowSize) {
    if (!context_ || !(windowSize.x >= 1.0f && windowSize.y >= 1.0f) || windowSize.x > 16384.0f ||
        windowSize.y > 16384.0f)
        return false;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {windowSize.x, windowSize.y};
    io.DisplayFramebufferScale = {1.0f, 1.0f};
    io.DeltaTime = 1.0f / 60.0f; // ImGui's own widgets are not used; nothing animates by it
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    return true;
}

void UiRenderer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::drawUi(Scene& scene, glm::vec2 windowSize) {
    UiInteraction& ui = interaction();
    ui.setWindowSize(windowSize);
    lastWindow_ = windowSize;
    updateTextInput();
    if (!beginFrame(windowSize))
        return;
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    UiPainter painter(dl, *fonts_, windowSize, ui, engine_.time());
    for (const WidgetList::Entry& e : engine_.service<UiSystem>().widgets().inOrder(scene))
        painter.paint(*e.widget);
    if (Dropdown* d = ui.openDropdown()) {
        if (d->usable())
            painter.paintOpenList(*d);
        else
            ui.closeDropdown(); // hidden while open
    }
    if (const std::string& notice = engine_.service<UiSystem>().notice; !notice.empty())
        paintNotice(dl, *fonts_, windowSize, notice);
    if (!cornerText.empty()) {
        const float s = painter.scale();
        dl.AddRectFilled({0, 0}, {640 * s, 108 * s}, IM_COL32(0, 0, 0, 190));
        painter.text(cornerText, {{12 * s, 4 * s}, {630 * s, 104 * s}}, 28 * s, false, 0,
                     {1, 1, 1, 1}, false);
    }
    if (console_.isOpen())
        paintConsole(dl, *fonts_, windowSize, console_, engine_.time());
    endFrame();
}

void UiRenderer::drawLoadingScreen(glm::vec2 windowSize, float progress, std::string_view text) {
    lastWindow_ = windowSize;
    if (!beginFrame(windowSize))
        return;
    paintLoadingScreen(*ImGui::GetBackgroundDrawList(), *fonts_, windowSize, progress, text);
    endFrame();
}

} // namespace hb
