"""Writes the skin shop's and the unlock screen's sprites into content/Img/Shop/, their screen
templates content/UI/Screens/{ShopScreen,UnlockAvaScreen}.json and the preview's render
texture content/Shop/PreviewTexture.json.

Run from anywhere: python3 tools/uigen/make_shop.py (hand edits to what it writes are lost).
Sprites are drawn at twice their size on the 540x960 reference canvas. The skin pictures
themselves (Img/IconSkin, Img/AvaShop) are baked from the 3D models by tools/skinbake.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import Canvas, in_round_rect  # noqa: E402
from style import NAVY, CARD, CARD_EDGE, ORANGE, ORANGE_DARK, GREEN, GREEN_DARK, GOLD, WHITE, MUTED, DARK, raised_button  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
IMG = os.path.join(ROOT, 'Img', 'Shop')



# --- sprites

def save(canvas, name):
    os.makedirs(IMG, exist_ok=True)
    canvas.save(os.path.join(IMG, name + '.png'))




def frame(w, h, radius, width, colour):
    """A rounded outline `width` pixels thick."""
    c = Canvas(w, h)

    def inside(x, y):
        return in_round_rect(x, y, 0, 0, w, h, radius) and not in_round_rect(
            x, y, width, width, w - width, h - width, max(1, radius - width))
    c.shape(inside, colour, samples=3)
    return c


def sprites():
    tile = Canvas(208, 264)
    tile.round_rect(0, 0, 207, 263, 22, CARD_EDGE)
    tile.round_rect(3, 3, 204, 260, 20, CARD)
    save(tile, 'tile')
    save(frame(208, 264, 22, 7, ORANGE), 'tile_select')
    glow = frame(208, 264, 24, 12, GOLD + '60')
    inner = frame(208, 264, 22, 6, GOLD)
    for i, p in enumerate(inner.px):
        if p[3]:
            glow.blend(i % 208, i // 208, tuple(p))
    save(glow, 'frame_random')

    save(raised_button(300, 176, 26, ORANGE, ORANGE_DARK), 'tab_on')
    off = Canvas(300, 176)
    off.round_rect(0, 6, 299, 175, 26, DARK)
    off.round_rect(0, 0, 299, 167, 26, CARD_EDGE)
    off.round_rect(4, 4, 295, 163, 23, CARD)
    save(off, 'tab_off')

    save(raised_button(480, 176, 30, ORANGE, ORANGE_DARK), 'btn_buy')
    save(raised_button(480, 176, 30, GREEN, GREEN_DARK), 'btn_ads')
    save(raised_button(560, 200, 34, GREEN, GREEN_DARK), 'btn_claim')

    card = Canvas(520, 380)
    card.round_rect(0, 0, 519, 379, 28, CARD_EDGE)
    card.round_rect(3, 3, 516, 376, 26, CARD)
    # A soft spotlight on the stage floor where the preview dances.
    cx, cy = 260, 236
    for y in range(150, 300):
        for x in range(60, 460):
            d = ((x - cx) / 190.0) ** 2 + ((y - cy) / 48.0) ** 2
            if d < 1:
                card.blend(x, y, (255, 255, 255, 255), 0.09 * (1 - d))
    save(card, 'card')

    strip = Canvas(200, 52)
    strip.round_rect(0, 0, 199, 51, 24, DARK + 'E0')
    save(strip, 'strip')
    ads = Canvas(200, 52)
    ads.round_rect(0, 0, 199, 51, 24, GREEN)
    save(ads, 'strip_ads')

    video = Canvas(64, 64)
    video.round_rect(4, 12, 60, 52, 10, WHITE)
    video.polygon([(25, 22), (25, 42), (43, 32)], GREEN_DARK)
    save(video, 'video')
    coin = Canvas(64, 64)
    coin.circle(32, 32, 30, '#B8860B')
    coin.circle(32, 30, 28, GOLD)
    coin.circle(32, 30, 18, '#FFE08A')
    coin.circle(32, 30, 13, GOLD)
    save(coin, 'coin')

    back = Canvas(192, 192)
    back.circle(96, 102, 88, DARK)
    back.circle(96, 94, 88, CARD_EDGE)
    back.circle(96, 94, 82, CARD)

    def chevron(x, y):
        # Two thick strokes meeting at the left, as "<".
        def near(ax, ay, bx, by):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            return (x - ax - t * vx) ** 2 + (y - ay - t * vy) ** 2 <= 11 ** 2
        return near(110, 54, 72, 94) or near(72, 94, 110, 134)
    back.shape(chevron, WHITE, 50, 40, 130, 150)
    save(back, 'back')

    halo = Canvas(480, 480)
    for y in range(480):
        for x in range(480):
            d = math.hypot(x - 240, y - 240) / 240.0
            if d < 1:
                halo.blend(x, y, (245, 197, 66, 255), 0.55 * (1 - d) ** 1.6)
    for k in range(12):
        a0 = k * math.pi / 6
        pts = [(240, 240), (240 + 240 * math.cos(a0 - 0.09), 240 + 240 * math.sin(a0 - 0.09)),
               (240 + 240 * math.cos(a0 + 0.09), 240 + 240 * math.sin(a0 + 0.09))]
        halo.polygon(pts, '#FFFFFF18')
    save(halo, 'halo')


# --- templates

def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return {"$type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(sprite=None, color="#FFFFFF", raycast=True, **extra):
    c = {"$type": "Image", "sprite": sprite, "color": color}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color=WHITE, align="MiddleCenter", **extra):
    c = {"$type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    c.update(extra)
    return c


def obj(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def call(method, **arg):
    b = {"target": {"ref": ""}, "method": method}
    b.update(arg)
    return b


def label(value, size=34, **extra):
    return obj("Label", [stretch(), text(value, size, **extra)])


TILE = "Grid/Content/itemView"


def tile():
    def ref(child):
        return {"ref": TILE + "/" + child}
    return obj("itemView", [
        rect((0, 1), (0, 1), size=(104, 132)),
        image("Img/Shop/tile"),
        {"$type": "Toggle", "group": {"ref": "Grid/Content"},
         "disabledColor": [0.8, 0.8, 0.8, 1],
         "onValueChanged": [{"target": {"ref": TILE}, "method": "OnToggleChangeValue"}]},
        {"$type": "ItemShopView", "ava": ref("ava"), "lbNumbAds": ref("contentAdsUnlock/lbNumbAds"),
         "lbLevelUnlock": ref("contentLevelUnlock/lbLevelUnlock"),
         "contentLevelUnlock": ref("contentLevelUnlock"), "contentAdsUnlock": ref("contentAdsUnlock"),
         "bgSelect": ref("bgSelect"), "toggle": {"ref": TILE}, "iconSecret": ref("iconSecret"),
         "contentSelect": ref("contentSelect")},
    ], [
        obj("ava", [rect((0.5, 1), (0.5, 1), (0.5, 1), (96, 96), (0, -4)),
                    image(None, raycast=False, preserveAspect=True)]),
        obj("contentLevelUnlock", [rect((0.5, 0), (0.5, 0), (0.5, 0), (96, 28), (0, 5)),
                                   image("Img/Shop/strip", raycast=False)],
            [obj("lbLevelUnlock", [stretch(), text("LEVEL 0", 20, MUTED, bestFit=True,
                                                   minFontSize=14)])], active=False),
        obj("contentAdsUnlock", [rect((0.5, 0), (0.5, 0), (0.5, 0), (96, 28), (0, 5)),
                                 image("Img/Shop/strip_ads", raycast=False)],
            [obj("lbNumbAds", [stretch(), text("<sprite name=video> 0/1", 20, WHITE,
                                               spriteFolder="Img/Shop")])], active=False),
        obj("iconSecret", [rect((1, 1), (1, 1), (1, 1), (30, 30), (-4, -4)),
                           image("Img/UI/lock", raycast=False)], active=False),
        obj("bgSelect", [stretch(), image("Img/Shop/tile_select", raycast=False)], active=False),
        obj("contentSelect", [stretch()]),
    ], active=False)


def tab(name, caption, index, on=False):
    return obj(name, [
        rect((0, 0), (0, 0), size=(140, 88)),
        image("Img/Shop/tab_off"),
        {"$type": "Toggle", "isOn": on, "group": {"ref": "Tabs"},
         "graphic": {"ref": "Tabs/%s/On" % name},
         "onValueChanged": [call("ChangeTab", int=index)]},
    ], [obj("On", [stretch(), image("Img/Shop/tab_on", raycast=False)], active=on),
        label("<b>%s</b>" % caption, 26, bestFit=True, minFontSize=18)])


def shop_screen():
    top = 104  # the coin and level header sits above
    # Sized so that on the 540x960 reference the grid's first screen holds two whole rows of
    # tiles (6 + 2 x 132 + 10 units), lock labels included.
    card_h = 344
    card_top = top + 100
    tabs_top = card_top + card_h + 12
    grid_top = tabs_top + 88 + 12
    return obj("ShopScreen", [
        stretch(),
        image(None, NAVY),
        {"$type": "ShopScreen", "itemView": {"ref": TILE},
         "characterContent": {"ref": "PreviewStage/Character"},
         "imgSelect": {"ref": "imgSelect"},
         "btnUnlockByAds": {"ref": "PreviewCard/btnUnlockByAds"},
         "btnUnlockByMoney": {"ref": "PreviewCard/btnUnlockByMoney"},
         "noteEpic": {"ref": "PreviewCard/noteEpic"}, "scroll": {"ref": "Grid"},
         "toggleCommon": {"ref": "Tabs/toggleCommon"}, "toggleRare": {"ref": "Tabs/toggleRare"},
         "toggleEpic": {"ref": "Tabs/toggleEpic"}, "group": {"ref": "Grid/Content"},
         "btnBack": {"ref": "TopBar/btnBack"}},
    ], [
        obj("TopBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 96), (0, -top))], [
            obj("btnBack", [rect((0, 0.5), (0, 0.5), (0, 0.5), (96, 96), (16, 0)),
                            image("Img/Shop/back"), {"$type": "Button", "onClick": [call("ClickBack")]}]),
            obj("Title", [rect((0, 0), (1, 0.5), size=(-240, 0)) | {"anchorMax": [1, 1]},
                          text("<b>SKINS</b>", 48)]),
        ]),
        obj("PreviewCard", [rect((0, 1), (1, 1), (0.5, 1), (-32, card_h), (0, -card_top)),
                            image("Img/Shop/card")], [
            obj("Preview", [rect((0.5, 1), (0.5, 1), (0.5, 1), (236, 236), (0, -4)),
                            {"$type": "RawImage", "texture": "Shop/PreviewTexture",
                             "raycastTarget": False}]),
            # Fixed sizes either side of the centre: on a wide screen they stay buttons.
            obj("btnUnlockByMoney", [rect((0.5, 0), (0.5, 0), (1, 0), (230, 92), (-8, 12)),
                                     image("Img/Shop/btn_buy"),
                                     {"$type": "Button", "onClick": [call("ClickUnlockbyMoney")]}],
                [label("<b><sprite name=coin> 250</b>", 34, spriteFolder="Img/Shop")]),
            obj("btnUnlockByAds", [rect((0.5, 0), (0.5, 0), (0, 0), (230, 92), (8, 12)),
                                   image("Img/Shop/btn_ads"),
                                   {"$type": "Button", "onClick": [call("ClickUnlockByAds")]}],
                [label("<b><sprite name=video> FREE</b>", 34, spriteFolder="Img/Shop")]),
            obj("noteEpic", [rect((0, 0), (1, 0), (0.5, 0), (-32, 96), (0, 10)),
                             text("Epic skins are won with Christmas stars", 26, MUTED)],
                active=False),
        ]),
        obj("Tabs", [rect((0, 1), (1, 1), (0.5, 1), (-32, 88), (0, -tabs_top)),
                     {"$type": "HorizontalLayoutGroup", "spacing": 10, "childControlWidth": True,
                      "childControlHeight": True, "childForceExpandWidth": True},
                     {"$type": "ToggleGroup"}], [
            tab("toggleCommon", "COMMON", 0, on=True),
            tab("toggleRare", "RARE", 1),
            tab("toggleEpic", "EPIC", 2),
        ]),
        obj("Grid", [rect((0, 0), (1, 1), (0.5, 0), (-16, -(grid_top + 16)), (0, 16)),
                     image(None, "#FFFFFF01"), {"$type": "RectMask"},
                     {"$type": "ScrollRect", "content": {"ref": "Grid/Content"}}], [
            obj("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                            {"$type": "GridLayoutGroup", "cellSize": [104, 132],
                             "spacing": [10, 10], "childAlignment": "UpperCenter",
                             "fitToContent": True,
                             "padding": {"left": 0, "right": 0, "top": 6, "bottom": 6}},
                            {"$type": "ToggleGroup"}], [tile()]),
        ]),
        obj("imgSelect", [stretch(), image("Img/Shop/frame_random", raycast=False)], active=False),
        # Far from every room, so only the preview camera sees the dancing model.
        {"name": "PreviewStage", "position": [1000, 0, 0], "children": [
            {"name": "PreviewCamera", "position": [0, 0.98, -4.4],
             "components": [{"$type": "Camera", "fieldOfView": 30, "farClipPlane": 20,
                             "backgroundColor": [0, 0, 0, 0],
                             "targetTexture": "Shop/PreviewTexture"}]},
            {"name": "Character", "rotation": [0, 205, 0]},
        ]},
    ], active=False)


def unlock_screen():
    return obj("UnlockAvaScreen", [
        stretch(),
        image(None, NAVY),
        {"$type": "UnlockAvaScreen", "ava": {"ref": "ava"}, "normalObj": {"ref": "normalObj"},
         "giftObj": {"ref": "giftObj"}},
    ], [
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (-40, 90), (0, -150)),
                      text("<b>NEW SKIN!</b>", 56, GOLD)]),
        obj("halo", [rect((0.5, 0.5), (0.5, 0.5), size=(480, 480), pos=(0, 60)),
                     image("Img/Shop/halo", raycast=False)]),
        obj("ava", [rect((0.5, 0.5), (0.5, 0.5), size=(320, 400), pos=(0, 60)),
                    image(None, raycast=False)]),
        obj("normalObj", [rect((0, 0), (1, 0), (0.5, 0), (0, 240), (0, 60))], [
            obj("btnClaim", [rect((0.5, 1), (0.5, 1), (0.5, 1), (300, 104), (0, 0)),
                             image("Img/Shop/btn_claim"),
                             {"$type": "Button", "onClick": [call("ClickBtnClaim")]}],
                [label("<b><sprite name=video> CLAIM</b>", 36, spriteFolder="Img/Shop")]),
            obj("btnNo", [rect((0.5, 0), (0.5, 0), (0.5, 0), (260, 88), (0, 0)),
                          image(None, "#FFFFFF01"),
                          {"$type": "Button", "onClick": [call("ClickBtnNo")]}],
                [label("No, thanks", 30, color=MUTED)]),
        ], active=False),
        obj("giftObj", [rect((0, 0), (1, 0), (0.5, 0), (0, 240), (0, 60))], [
            obj("btnClaimNoAds", [rect((0.5, 0), (0.5, 0), (0.5, 0), (300, 104), (0, 40)),
                                  image("Img/Shop/btn_claim"),
                                  {"$type": "Button", "onClick": [call("ClickBtnClaimNoAds")]}],
                [label("<b>CLAIM</b>", 36)]),
            obj("lbGift", [rect((0.5, 1), (0.5, 1), (0.5, 1), (420, 60), (0, 0)),
                           text("A gift for you!", 28, MUTED)]),
        ], active=False),
    ], active=False)


def write_json(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    if '--templates' not in sys.argv:
        sprites()
    write_json('UI/Screens/ShopScreen.json', shop_screen())
    write_json('UI/Screens/UnlockAvaScreen.json', unlock_screen())
    write_json('Shop/PreviewTexture.json', {"width": 512, "height": 512})
