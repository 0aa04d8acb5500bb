// The page's texts in the game's eleven languages.
"use strict";
const RANKING_TEXTS = {
  en: { name: "English", title: "Rankings", country: "Country", race: "Live races", score: "Score", wins: "Wins", you: "Your place", empty: "No scores yet", error: "The rankings cannot be read right now", loading: "Loading…", language: "Language" },
  ru: { name: "Русский", title: "Рейтинг", country: "Страна", race: "Гонки онлайн", score: "Очки", wins: "Победы", you: "Ваше место", empty: "Пока нет результатов", error: "Рейтинг сейчас недоступен", loading: "Загрузка…", language: "Язык" },
  fr: { name: "Français", title: "Classements", country: "Pays", race: "Courses en direct", score: "Score", wins: "Victoires", you: "Votre place", empty: "Aucun score pour l'instant", error: "Le classement est indisponible pour le moment", loading: "Chargement…", language: "Langue" },
  de: { name: "Deutsch", title: "Ranglisten", country: "Land", race: "Live-Rennen", score: "Punkte", wins: "Siege", you: "Dein Platz", empty: "Noch keine Punkte", error: "Die Rangliste ist gerade nicht erreichbar", loading: "Wird geladen…", language: "Sprache" },
  es: { name: "Español", title: "Clasificaciones", country: "País", race: "Carreras en vivo", score: "Puntos", wins: "Victorias", you: "Tu puesto", empty: "Todavía no hay puntuaciones", error: "La clasificación no está disponible ahora", loading: "Cargando…", language: "Idioma" },
  pt: { name: "Português", title: "Classificações", country: "País", race: "Corridas ao vivo", score: "Pontos", wins: "Vitórias", you: "Sua posição", empty: "Ainda não há pontuações", error: "A classificação não está disponível agora", loading: "Carregando…", language: "Idioma" },
  ar: { name: "العربية", title: "الترتيب", country: "الدولة", race: "سباقات مباشرة", score: "النقاط", wins: "الانتصارات", you: "مركزك", empty: "لا توجد نتائج بعد", error: "تعذّرت قراءة الترتيب الآن", loading: "جارٍ التحميل…", language: "اللغة" },
  ja: { name: "日本語", title: "ランキング", country: "国", race: "ライブレース", score: "スコア", wins: "勝利", you: "あなたの順位", empty: "まだスコアがありません", error: "ランキングを読み込めません", loading: "読み込み中…", language: "言語" },
  ko: { name: "한국어", title: "순위", country: "국가", race: "실시간 레이스", score: "점수", wins: "승리", you: "내 순위", empty: "아직 점수가 없습니다", error: "지금은 순위를 불러올 수 없습니다", loading: "불러오는 중…", language: "언어" },
  zh: { name: "中文", title: "排行榜", country: "国家", race: "实时比赛", score: "分数", wins: "胜场", you: "你的名次", empty: "还没有分数", error: "暂时无法读取排行榜", loading: "加载中…", language: "语言" },
  vi: { name: "Tiếng Việt", title: "Bảng xếp hạng", country: "Quốc gia", race: "Đua trực tiếp", score: "Điểm", wins: "Thắng", you: "Hạng của bạn", empty: "Chưa có điểm nào", error: "Hiện không đọc được bảng xếp hạng", loading: "Đang tải…", language: "Ngôn ngữ" },
};
const RIGHT_TO_LEFT = ["ar"];
