// The rankings page: reads /api/rankings and shows the rows. Every text from the
// server goes into the page as textContent, never as markup.
"use strict";
(function () {
  const COUNTRIES = ["US", "GB", "FR", "DE", "ES", "PT", "BR", "RU", "SA", "EG", "JP", "KR", "CN", "VN", "IT"];
  const SVG = "http://www.w3.org/2000/svg";
  const params = new URLSearchParams(location.search);
  const state = {
    table: params.get("table") === "race" ? "race" : "country",
    country: pickCountry(params.get("country")),
    player: params.get("player"),
    lang: pickLanguage(params.get("lang")),
  };
  const $ = (id) => document.getElementById(id);

  function pickLanguage(asked) {
    const wanted = [asked, localStorage.getItem("lang")].concat(navigator.languages || [navigator.language]);
    for (const tag of wanted) {
      if (!tag) continue;
      const code = tag.toLowerCase().split("-")[0];
      if (Object.prototype.hasOwnProperty.call(RANKING_TEXTS, code)) return code;
    }
    return "en";
  }

  function pickCountry(asked) {
    if (asked && /^[A-Z]{2}$/.test(asked)) return asked;
    const region = (navigator.language || "").split("-")[1];
    return region && /^[A-Z]{2}$/.test(region.toUpperCase()) ? region.toUpperCase() : "US";
  }

  function text(key) { return RANKING_TEXTS[state.lang][key]; }

  function flag(code) {
    const svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("class", "flag");
    svg.setAttribute("aria-hidden", "true");
    const use = document.createElementNS(SVG, "use");
    use.setAttribute("href", "/flags.svg#" + code);
    svg.appendChild(use);
    return svg;
  }

  function buildCountries() {
    const list = COUNTRIES.includes(state.country) ? COUNTRIES : [state.country].concat(COUNTRIES);
    const box = $("countries");
    box.replaceChildren();
    for (const code of list) {
      const button = document.createElement("button");
      button.type = "button";
      button.className = "country" + (code === state.country ? " active" : "");
      button.dataset.country = code;
      button.setAttribute("role", "option");
      button.setAttribute("aria-selected", String(code === state.country));
      if (COUNTRIES.includes(code)) button.appendChild(flag(code));
      button.appendChild(document.createTextNode(code));
      button.addEventListener("click", () => { state.country = code; state.table = "country"; refresh(); });
      box.appendChild(button);
    }
    const active = box.querySelector(".active");
    if (active) active.scrollIntoView({ block: "nearest", inline: "nearest" });
  }

  function buildLanguages() {
    const select = $("language");
    for (const code of Object.keys(RANKING_TEXTS)) {
      const option = document.createElement("option");
      option.value = code;
      option.textContent = RANKING_TEXTS[code].name;
      select.appendChild(option);
    }
    select.addEventListener("change", () => {
      state.lang = select.value;
      localStorage.setItem("lang", state.lang);
      refresh();
    });
  }

  function applyLanguage() {
    document.documentElement.lang = state.lang;
    document.documentElement.dir = RIGHT_TO_LEFT.includes(state.lang) ? "rtl" : "ltr";
    document.title = "Railwind Rush · " + text("title");
    $("heading").textContent = text("title");
    $("language-label").textContent = text("language");
    $("language").value = state.lang;
    $("tab-country").textContent = text("country");
    $("tab-race").textContent = text("race");
    $("own-heading").textContent = text("you");
  }

  // The picture comes through the server, loaded only when the row is near the screen.
  function avatar(path) {
    const box = document.createElement("span");
    box.className = "avatar";
    if (typeof path === "string" && path.startsWith("/api/avatar?v=")) {
      const img = document.createElement("img");
      img.loading = "lazy";
      img.alt = "";
      img.width = 40;
      img.height = 40;
      img.addEventListener("error", () => img.remove());
      img.src = path;
      box.appendChild(img);
    }
    return box;
  }

  function rowItem(row, me) {
    const item = document.createElement("li");
    item.className = "row" + (me ? " me" : "");
    const cells = [["place", row.place.toLocaleString(state.lang)], ["name", String(row.name)],
      ["value", row.value.toLocaleString(state.lang)]];
    for (const [cls, value] of cells) {
      const cell = document.createElement("span");
      cell.className = cls;
      if (cls === "name") cell.dir = "auto";  // a name keeps its own direction
      cell.textContent = value;
      item.appendChild(cell);
    }
    item.insertBefore(avatar(row.avatar), item.children[1]);
    return item;
  }

  function show(reply) {
    const player = reply.player;
    const rows = reply.rows.map((row) => rowItem(row, player !== null && player.place === row.place));
    $("rows").replaceChildren(...rows);
    $("status").textContent = rows.length ? "" : text("empty");
    const outside = player !== null && player.place > reply.rows.length;
    $("own").hidden = !outside;
    $("own-row").replaceChildren(...(outside ? [rowItem(player, true)] : []));
    document.body.dataset.loaded = state.table + ":" + (reply.country || "");
  }

  function remember() {
    const next = new URLSearchParams();
    next.set("table", state.table);
    if (state.table === "country") next.set("country", state.country);
    if (state.player) next.set("player", state.player);
    if (params.has("lang")) next.set("lang", state.lang);
    history.replaceState(null, "", "/rankings?" + next.toString());
  }

  function refresh() {
    applyLanguage();
    buildCountries();
    $("countries").hidden = state.table !== "country";
    $("tab-country").classList.toggle("active", state.table === "country");
    $("tab-race").classList.toggle("active", state.table === "race");
    remember();
    const query = new URLSearchParams({ table: state.table });
    if (state.table === "country") query.set("country", state.country);
    if (state.player) query.set("player", state.player);
    $("status").textContent = text("loading");
    fetch("/api/rankings?" + query.toString())
      .then((r) => (r.ok ? r.json() : Promise.reject(new Error(String(r.status)))))
      .then(show)
      .catch(() => { $("rows").replaceChildren(); $("status").textContent = text("error"); });
  }

  buildLanguages();
  $("tab-country").addEventListener("click", () => { state.table = "country"; refresh(); });
  $("tab-race").addEventListener("click", () => { state.table = "race"; refresh(); });
  refresh();
})();
