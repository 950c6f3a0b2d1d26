// The author's text kept in the browser's storage, one slot for each tab, so
// that two tabs of the page never write over each other's text.
//
// A tab's identity lives in sessionStorage, which is the tab's own and
// survives its reloads; its text lives in localStorage under that identity,
// with the time it was saved. A tab without an identity (a new one) starts
// from the most recently saved text of any tab, or else from the one slot of
// earlier versions of the page, which is read but never written.
//
// A duplicated tab (or one opened from the page) starts with a copy of its
// parent's sessionStorage, and so with its identity. Tabs announce their
// identity on a BroadcastChannel when they start and answer each other's
// announcements; of two tabs with one identity the one that started later
// takes a new identity and says so, and the older one writes its text again
// in case the newer one wrote over it in the meantime. The same
// announcements tell each tab which identities are open.
//
// Slots do not pile up: a save keeps the most recent slots, eight in all
// with the tab's own, and never drops the slot of a tab that is open (an
// idle tab may not have saved for a long time). A tab that drops the slot
// of an open tab it has not heard of yet (it has just started) sees it put
// back by that tab. A slot's recency is the later of its save and the last
// time its tab was left (closed or reloaded), so that a tab being reloaded,
// which has said goodbye and not yet hello, finds its slot still there.
"use strict";
window.tabSlots = function tabSlots() {
  const PREFIX = "tonewright.tab.";
  const IDENTITY_KEY = "tonewright.tab";
  const LEGACY_KEY = "tonewright.source";
  const KEPT = 8;
  const CHANNEL = "tonewright.tabs";

  function newIdentity() {
    return [...crypto.getRandomValues(new Uint8Array(8))].map((b) => b.toString(16).padStart(2, "0")).join("");
  }

  let identity = null;
  try {
    identity = sessionStorage.getItem(IDENTITY_KEY);
  } catch (error) {
    // Storage refused: the identity lasts as long as the page.
  }
  if (!identity) identity = takeIdentity(newIdentity());

  function takeIdentity(id) {
    try {
      sessionStorage.setItem(IDENTITY_KEY, id);
    } catch (error) {
      // As above.
    }
    return id;
  }

  function parse(value) {
    try {
      const record = JSON.parse(value);
      return record && typeof record === "object" ? record : null;
    } catch (error) {
      return null;
    }
  }

  // Every tab's slot: {id, record, saved}, the record null when it does not
  // parse.
  function slots() {
    const found = [];
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (!key || !key.startsWith(PREFIX)) continue;
      const record = parse(localStorage.getItem(key));
      const saved = (record && Number(record.saved)) || 0;
      found.push({ id: key.slice(PREFIX.length), record, saved, recent: Math.max(saved, (record && Number(record.left)) || 0) });
    }
    return found;
  }

  // Where this tab started: a tab that started before another is the older
  // of two with one identity (the random draw decides a tie).
  const self = { since: performance.timeOrigin, draw: Math.random() };
  const older = (a, b) => a.since < b.since || (a.since === b.since && a.draw < b.draw);
  const open = new Set();

  return {
    identity: () => identity,

    // The text to start from: {record, own}, own when it is this tab's
    // slot; null when nothing is kept.
    read() {
      try {
        const own = parse(localStorage.getItem(PREFIX + identity));
        if (own) return { record: own, own: true };
        const newest = slots()
          .filter((s) => s.record)
          .sort((a, b) => b.saved - a.saved)[0];
        if (newest) return { record: newest.record, own: false };
        const legacy = parse(localStorage.getItem(LEGACY_KEY));
        return legacy ? { record: legacy, own: false } : null;
      } catch (error) {
        return null;
      }
    },

    // Saves the record in this tab's slot, once the slots beyond those
    // kept are dropped; throws what the storage throws.
    write(record) {
      const others = slots().filter((s) => s.id !== identity);
      const closed = others.filter((s) => !open.has(s.id)).sort((a, b) => b.recent - a.recent);
      const room = Math.max(0, KEPT - 1 - (others.length - closed.length));
      for (const s of closed.slice(room)) localStorage.removeItem(PREFIX + s.id);
      localStorage.setItem(PREFIX + identity, JSON.stringify({ ...record, saved: Date.now() }));
    },

    // Joins the other tabs of the page: claim() is called when this tab's
    // text is to be saved again (under a new identity, or over what a
    // duplicate may have written).
    join(claim) {
      let channel = null;
      const post = (type, id = identity) => channel && channel.postMessage({ type, id, since: self.since, draw: self.draw });
      window.addEventListener("pagehide", () => {
        try {
          const own = parse(localStorage.getItem(PREFIX + identity));
          if (own) localStorage.setItem(PREFIX + identity, JSON.stringify({ ...own, left: Date.now() }));
        } catch (error) {
          // Nothing more to keep: the text itself was saved as it changed.
        }
        post("bye");
      });
      window.addEventListener("storage", (event) => {
        if (event.storageArea !== localStorage || event.key !== PREFIX + identity) return;
        if (event.newValue !== null || !event.oldValue) return;
        try {
          localStorage.setItem(event.key, event.oldValue);
        } catch (error) {
          // The slot is written again at the next change.
        }
      });
      if (typeof BroadcastChannel !== "function") return;
      channel = new BroadcastChannel(CHANNEL);
      function renew() {
        const old = identity;
        identity = takeIdentity(newIdentity());
        claim();
        post("here");
        post("released", old);
      }
      channel.onmessage = ({ data }) => {
        if (!data || typeof data.id !== "string") return;
        if (data.type === "bye") {
          open.delete(data.id);
          return;
        }
        if (data.type === "released") {
          if (data.id === identity) claim();
          return;
        }
        open.add(data.id);
        if (data.id === identity) {
          if (older(data, self)) renew();
          else claim();
        }
        if (data.type === "hello") post("here");
      };
      post("hello");
      // A page kept by the browser as it was left and shown again.
      window.addEventListener("pageshow", (event) => event.persisted && post("hello"));
    },
  };
};
